#include "platform/camera/FaceCamera.h"

#include "platform/core/Transform.h"

namespace wl {

void FaceCamera::Face() {
    if (!mainCamera) mainCamera = Camera::main();
    Camera* camera = mainCamera.Get();
    if (!camera) return;
    const glm::quat turn = camera->transform().rotation();
    Transform& self = transform();
    if (faced_ && turn == facedView_ && self.worldVersion() == facedVersion_) return;
    self.SetRotation(camera->FacingRotation());
    faced_ = true;
    facedView_ = turn;
    facedVersion_ = self.worldVersion();
}

}  // namespace wl
