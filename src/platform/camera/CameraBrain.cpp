#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/core/Rotations.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace wl {

void CameraBrain::LateUpdate() {
    const float dt = world().time().deltaTime();
    VirtualCamera* best = nullptr;
    uint64_t bestStamp = 0;
    CameraPose bestPose;
    VirtualCamera::Candidates(candidates_);
    for (VirtualCamera* camera : candidates_) {
        // Every candidate follows its target even while not live, so a switch blends to where it
        // should be now rather than where it was when it last was live.
        const CameraPose pose = camera->UpdatePose(dt);
        const uint64_t stamp = camera->priorityStamp();
        if (!best || camera->priority > best->priority || (camera->priority == best->priority && stamp > bestStamp)) {
            best = camera;
            bestStamp = stamp;
            bestPose = pose;
        }
    }
    if (!best) return;

    if (best != live_.Get()) {
        // Blend from what the view shows now, even if the old camera is already gone.
        blending_ = hasOutput_ && blendTime > 0;
        blendFrom_ = output_;
        blendElapsed_ = 0;
        live_ = best;
    }

    CameraPose pose = bestPose;
    if (blending_) {
        blendElapsed_ += dt;
        const float t = Evaluate(blendCurve, std::min(1.0f, blendElapsed_ / blendTime));
        pose.position = glm::mix(blendFrom_.position, bestPose.position, t);
        pose.rotation = Slerp(blendFrom_.rotation, bestPose.rotation, t);
        pose.fieldOfView = glm::mix(blendFrom_.fieldOfView, bestPose.fieldOfView, t);
        if (blendElapsed_ >= blendTime) blending_ = false;
    }
    Apply(pose);
}

void CameraBrain::Apply(const CameraPose& pose) {
    output_ = pose;
    hasOutput_ = true;
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    Camera* camera = camera_.Get();
    if (!camera) camera_ = camera = GetComponent<Camera>();
    if (camera) camera->fieldOfView = pose.fieldOfView;
}

}  // namespace wl
