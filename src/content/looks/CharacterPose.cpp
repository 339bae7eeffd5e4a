#include "content/looks/CharacterPose.h"

#include "content/looks/VehicleLooks.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Rotations.h"
#include "platform/core/World.h"

#include <cmath>

namespace wl {

void CharacterPose::Update() {
    GameObject* body = model.Get();
    Animator* anim = animator.Get();
    if (!body || !anim) return;
    // The two bools are read every frame: their places are looked up once (again for another
    // animator, or while one has not been set yet).
    if (slotsOf_.Get() != anim) {
        slotsOf_ = anim;
        isVehicle_ = nullptr;
        isRunning_ = nullptr;
    }
    if (!isVehicle_) isVehicle_ = anim->BoolValue("isVehicle");
    if (!isRunning_) isRunning_ = anim->BoolValue("isRunning");
    if (isVehicle_ && *isVehicle_ != 0) {
        body->transform().SetLocalPosition(VehicleLooks::kSittingOffset);
        body->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        return;
    }
    if (!isRunning_ || *isRunning_ == 0) {
        phase_ = 0;
        body->transform().SetLocalPosition(glm::vec3(0));
        body->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        return;
    }
    phase_ += world().time().deltaTime() * 14.0f;
    body->transform().SetLocalPosition({0, 0.06f * std::abs(std::sin(phase_)), 0});
    body->transform().SetLocalEulerAngles({4.0f, 0, 3.0f * std::sin(phase_)});
}

}  // namespace wl
