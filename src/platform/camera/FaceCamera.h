#pragma once
// FaceCamera: a billboard. Every frame, and again after the camera has moved, it turns its object to
// look along the main camera's forward with the camera's up, so world-space labels and icons read
// flat on screen wherever they stand (they keep the camera's orientation rather than pointing at it).

#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class FaceCamera : public Component {
public:
    /// The camera every billboard faces; taken from Camera::main() when empty or gone.
    static inline Ref<Camera> mainCamera;

    void Update() override { Face(); }
    void LateUpdate() override { Face(); }

private:
    void Face();
};

}  // namespace wl
