/*
 * Turns the grinder every frame and runs its shake as a small state machine: isAnimating marks a
 * running shake, and timeDeactivate holds it on for 0.5 s after the joystick's slowDown drops.
 */
#include "vehicles/GrinderCtrl.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "vehicles/Joystick.h"

#include <glm/gtc/quaternion.hpp>

namespace wl {

void GrinderCtrl::Awake() {
    iniPosition = transform().localPosition();
    iniScale = transform().localScale();
}

void GrinderCtrl::Update() {
    const float dt = world().time().deltaTime();
    const glm::quat spin = glm::angleAxis(glm::radians(speedRot * dt), glm::normalize(direction));
    transform().SetLocalRotation(transform().localRotation() * spin);

    const Joystick* joystick = Joystick::Instance.Get();
    const bool biting = joystick && joystick->slowDown;
    if (biting && !isAnimating) {
        isAnimating = true;
        timeDeactivate = 0.5f;
        // The ping-pong tween repeats until cancelled, so it is started once per shake. From a
        // rest height of 1, the default dirVertical swings it between 1 and 1.2.
        world().tweens().MoveLocalAxis(gameObject(), Axis::Y, iniPosition.y + dirVertical.y, 0.05f).SetLoopPingPong();
    } else if (isAnimating && !biting) {
        timeDeactivate -= dt;
        if (timeDeactivate < 0) {
            isAnimating = false;
            world().tweens().Cancel(gameObject());
            transform().SetLocalPosition(iniPosition);
            transform().SetLocalScale(iniScale);
        }
    } else if (biting) {
        // Biting again before the time runs out refills it, and the same shake goes on.
        timeDeactivate = 0.5f;
    }
}

}  // namespace wl
