#pragma once
// FaceCamera: a billboard. Every frame, and again after the camera has moved, it turns its object to
// look along the main camera's forward with the camera's up, so world-space labels and icons read
// flat on screen wherever they stand (they keep the camera's orientation rather than pointing at it).
// While neither the camera turned nor anything moved the billboard or its ancestors since it last
// turned, it would write the very rotation it holds, so it writes nothing (and its subtree's cached
// placements stay fresh).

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

    bool faced_ = false;
    glm::quat facedView_{1, 0, 0, 0};  // the camera's rotation it last turned to
    uint32_t facedVersion_ = 0;        // its transform's world version right after
};

}  // namespace wl
