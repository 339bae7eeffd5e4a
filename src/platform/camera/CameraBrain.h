#pragma once
// CameraBrain: sits on the main camera and makes it take the pose of the live virtual camera, the
// enabled one with the highest priority. When the live camera changes, the view blends from where
// it was to the new camera's moving pose (position, rotation and field of view) over `blendTime`
// with an ease-in-out curve; a change mid-blend starts a new blend from the blended pose. The first
// camera ever found is cut to, not blended. Runs in LateUpdate, after the targets have moved.

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

#include <vector>

namespace wl {

class Camera;

class CameraBrain : public Component {
public:
    float blendTime = 0.5f;
    Ease blendCurve = Ease::InOutSine;

    /// The camera the view is (or is blending) towards; nullptr before the first frame.
    VirtualCamera* liveCamera() const { return live_.Get(); }
    bool isBlending() const { return blending_; }

    void LateUpdate() override;

private:
    void Apply(const CameraPose& pose);

    Ref<VirtualCamera> live_;
    Ref<Camera> camera_;  // the camera on this object, found once
    std::vector<VirtualCamera*> candidates_;  // this frame's candidates, the room kept
    CameraPose output_;
    CameraPose blendFrom_;
    float blendElapsed_ = 0;
    bool blending_ = false;
    bool hasOutput_ = false;
};

}  // namespace wl
