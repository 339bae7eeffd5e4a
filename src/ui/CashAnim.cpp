/*
 * Plays a two-leg flight on tweens: Awake records both end points and detaches the icon, Start
 * launches the outward leg, and its completion calls FlyHome, whose own completion destroys the
 * object.
 */
#include "ui/CashAnim.h"

#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace wl {

void CashAnim::Awake() {
    Transform& self = transform();
    // Both points must be read before the icon is moved or detached. Without a parent they
    // coincide, and the icon only grows in place.
    targetIniPos = self.position();
    const Transform* parent = self.parent();
    targetCenterPos = parent ? parent->position() : targetIniPos;
    self.SetPosition(targetCenterPos);
    self.SetLocalScale(glm::vec3(0.0f));
    self.SetParent(nullptr, true);
}

void CashAnim::Start() {
    Random& random = world().random();
    delay_ = shouldDelay ? random.Float(0.1f, 0.3f) : random.Float(1.0f, 1.5f);
    Tweens& tweens = world().tweens();
    tweens.Move(gameObject(), targetIniPos, 0.5f).SetEase(Ease::OutBack).SetDelay(delay_).OnComplete([this] {
        FlyHome();
    });
    tweens.Scale(gameObject(), glm::vec3(2.0f), 0.5f).SetEase(Ease::OutElastic).SetDelay(delay_);
}

void CashAnim::FlyHome() {
    Tweens& tweens = world().tweens();
    // Half the opening delay: an icon that waited 1.2 s pauses 0.6 s here.
    const float wait = delay_ * 0.5f;
    tweens.Move(gameObject(), targetCenterPos + glm::vec3(0.0f, 10.0f, 0.0f), 0.4f)
        .SetEase(Ease::InBack)
        .SetDelay(wait)
        .OnComplete([this] { world().Destroy(gameObject()); });
    tweens.Scale(gameObject(), glm::vec3(1.6f), 0.4f).SetDelay(wait);
}

}  // namespace wl
