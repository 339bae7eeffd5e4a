#pragma once
// FaceCamera: a billboard. Every frame, and again after the camera has moved, it turns its object to
// look along the main camera's forward with the camera's up, so world-space labels and icons read
// flat on screen wherever they stand (they keep the camera's orientation rather than pointing at it).
// While the camera has not turned, its parent's rotation is the same and nothing else turned it
// since it last turned, it would write the very rotation it holds, so it writes nothing (and its
// subtree's cached placements stay fresh). The check reads no world placement of its own, so a
// billboard turned every frame leaves its placement to be worked out once, when it is read. Before
// even that comparison it looks at the camera's and the parent's placement versions: most calls
// (all of the Update ones after the brain placed the camera) find neither placed again.

#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace wl {

class FaceCamera : public Component {
public:
    /// The camera every billboard faces; taken from Camera::main() when empty or gone.
    static inline Ref<Camera> mainCamera;

    void Update() override { Face(); }
    void LateUpdate() override { Face(); }

private:
    void Face();

    // What it last turned with, bit for bit: the facing rotation, its parent's world rotation
    // then, and the local rotation that gave.
    bool faced_ = false;
    glm::quat facedTo_{1, 0, 0, 0};
    glm::quat facedUnder_{1, 0, 0, 0};
    glm::quat facedLocal_{1, 0, 0, 0};
    // When it last compared: the camera, the world's structure version and the placement versions
    // of the camera and of its parent.
    bool looked_ = false;
    const Camera* lookedAt_ = nullptr;
    uint64_t lookedStructure_ = 0;
    uint32_t lookedCamera_ = 0;
    uint32_t lookedParent_ = 0;
};

}  // namespace wl
