#include "platform/camera/VirtualCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Rotations.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace wl {

void VirtualCamera::Awake() {
    std::erase_if(all_, [](const Ref<VirtualCamera>& camera) { return !camera; });
    all_.emplace_back(*this);
    seenPriority_ = priority;
    stamp_ = nextStamp_++;
}

void VirtualCamera::OnEnable() { stamp_ = nextStamp_++; }

uint64_t VirtualCamera::priorityStamp() {
    if (priority != seenPriority_) {
        seenPriority_ = priority;
        stamp_ = nextStamp_++;
    }
    return stamp_;
}

void VirtualCamera::Candidates(std::vector<VirtualCamera*>& live) {
    live.clear();
    bool anyGone = false;
    for (const Ref<VirtualCamera>& ref : all_) {
        VirtualCamera* camera = ref.Get();
        if (!camera) {
            anyGone = true;
        } else if (camera->isActiveAndEnabled()) {
            live.push_back(camera);
        }
    }
    if (anyGone) std::erase_if(all_, [](const Ref<VirtualCamera>& camera) { return !camera; });
}

CameraPose VirtualCamera::UpdatePose(float dt) {
    Transform& self = transform();
    if (GameObject* target = follow.Get()) {
        const glm::vec3 desired = target->transform().position() + followOffset;
        if (!placed_ || followDamping <= 0) {
            self.SetPosition(desired);
        } else {
            // Frame-rate independent smoothing: the same fraction of the gap closes per second.
            // A frame as long as the last one with the same damping keeps the same fraction.
            if (dt != keptFor_ || followDamping != keptDamping_) {
                keptFor_ = dt;
                keptDamping_ = followDamping;
                keep_ = std::exp(-std::max(0.0f, dt) * 3.0f / followDamping);
            }
            self.SetPosition(desired + (self.position() - desired) * keep_);
        }
    }
    placed_ = true;
    if (GameObject* target = lookAt.Get()) {
        const glm::vec3 toTarget = target->transform().position() + lookAtOffset - self.position();
        if (!(aimed_ && toTarget == aimedAlong_ && self.rotation() == aimedRotation_) && glm::length(toTarget) > 1e-4f) {
            self.SetRotation(LookRotation(toTarget));
            aimed_ = true;
            aimedAlong_ = toTarget;
            aimedRotation_ = self.rotation();
        }
    }
    return {self.position(), self.rotation(), fieldOfView};
}

}  // namespace wl
