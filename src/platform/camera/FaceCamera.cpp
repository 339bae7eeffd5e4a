/*
 * Copies the main camera's orientation onto this object, looking the shared camera up again only
 * when its reference is empty.
 */
#include "platform/camera/FaceCamera.h"

#include "platform/core/Rotations.h"
#include "platform/core/Transform.h"

namespace wl {

void FaceCamera::Face() {
    if (!mainCamera) mainCamera = Camera::main();
    Camera* camera = mainCamera.Get();
    if (!camera) return;
    const Transform& view = camera->transform();
    transform().SetRotation(LookRotation(view.forward(), view.up()));
}

}  // namespace wl
