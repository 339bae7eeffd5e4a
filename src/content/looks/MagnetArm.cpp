/*
 * Moves the magnet's holder in response to its Animator's "state" integer. Each change first
 * cancels the holder's running tween, then either starts the move for the new state or, for an
 * unlisted value, places the holder straight at home.
 */
#include "content/looks/MagnetArm.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace wl {

void MagnetArm::Start() {
    if (Animator* anim = animator.Get()) anim->OnIntegerChanged("state", [this](int state) { OnState(state); }, this);
}

void MagnetArm::OnState(int state) {
    GameObject* holder = magnet.Get();
    if (!holder) return;
    Tweens& tweens = world().tweens();
    tweens.Cancel(*holder);
    switch (state) {
        case 1: tweens.MoveLocal(*holder, down, 1.6f).SetDelay(0.4f).SetEase(Ease::OutQuad); break;
        case 2: {
            // Up first, then across, within the machine's 3 s hold.
            const glm::vec3 up{down.x, home.y, down.z};
            // The second leg starts only when the lift ends, 1.0 + 1.4 = 2.4 s in all; the holder
            // is looked up again because it may be gone by then.
            tweens.MoveLocal(*holder, up, 1.0f).SetEase(Ease::OutQuad).OnComplete([this, target = overRollers] {
                if (GameObject* again = magnet.Get()) world().tweens().MoveLocal(*again, target, 1.4f).SetEase(Ease::OutCubic);
            });
            break;
        }
        case 3: tweens.MoveLocal(*holder, home, 1.5f).SetEase(Ease::OutQuad); break;
        default: holder->transform().SetLocalPosition(home); break;
    }
}

}  // namespace wl
