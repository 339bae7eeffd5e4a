#include "platform/camera/FaceCamera.h"

#include "platform/core/Rotations.h"
#include "platform/core/Transform.h"

namespace wl {

void FaceCamera::Face() {
    if (!mainCamera) mainCamera = Camera::main();
    Camera* camera = mainCamera.Get();
    if (!camera) return;
    const Transform& view = camera->transform();
    const glm::quat turn = view.rotation();
    Transform& self = transform();
    if (faced_ && turn == facedView_ && self.worldVersion() == facedVersion_) return;
    self.SetRotation(LookRotation(view.forward(), view.up()));
    faced_ = true;
    facedView_ = turn;
    facedVersion_ = self.worldVersion();
}

}  // namespace wl
