#include "platform/camera/FaceCamera.h"

#include "platform/core/Transform.h"

#include <cstring>

namespace wl {
namespace {

bool SameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof(glm::quat)) == 0; }

}  // namespace

void FaceCamera::Face() {
    if (!mainCamera) mainCamera = Camera::main();
    Camera* camera = mainCamera.Get();
    if (!camera) return;
    const glm::quat facing = camera->FacingRotation();
    Transform& self = transform();
    const Transform* parent = self.parent();
    const glm::quat parentTurn = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
    // The rotation written depends on nothing but these: the same three would write the bits
    // already held.
    if (faced_ && SameBits(facing, facedTo_) && SameBits(parentTurn, facedUnder_) &&
        SameBits(self.localRotation(), facedLocal_))
        return;
    self.SetRotation(facing);
    faced_ = true;
    facedTo_ = facing;
    facedUnder_ = parentTurn;
    facedLocal_ = self.localRotation();
}

}  // namespace wl
