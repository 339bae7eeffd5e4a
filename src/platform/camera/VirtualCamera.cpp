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
    // Priority is a plain field, so a change is noticed only here; one that is undone between two
    // calls goes unseen.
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
    // A top-level camera without children (all of the game's): its world placement is its local
    // one, and moving it moves nothing else, so a target read before the move is where it is
    // after. The brain asks every camera every frame, so the reads it saves count.
    const bool alone = !self.parent() && self.childCount() == 0;
    auto here = [&] { return alone ? self.localPosition() : self.position(); };
    auto turn = [&] { return alone ? self.localRotation() : self.rotation(); };
    GameObject* followed = follow.Get();
    glm::vec3 followedAt{0};
    if (followed) {
        followedAt = followed->transform().position();
        const glm::vec3 desired = followedAt + followOffset;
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
            self.SetPosition(desired + (here() - desired) * keep_);
        }
    }
    placed_ = true;
    if (GameObject* target = lookAt.Get()) {
        const bool sameTarget = alone && target == followed && followed != &gameObject();
        const glm::vec3 aimAt = sameTarget ? followedAt : target->transform().position();
        const glm::vec3 toTarget = aimAt + lookAtOffset - here();
        if (!(aimed_ && toTarget == aimedAlong_ && turn() == aimedRotation_) && glm::length(toTarget) > 1e-4f) {
            self.SetRotation(LookRotation(toTarget));
            aimed_ = true;
            aimedAlong_ = toTarget;
            aimedRotation_ = turn();
        }
    }
    return {here(), turn(), fieldOfView};
}

}  // namespace wl
