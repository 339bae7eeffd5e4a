#include "content/level/CameraRig.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/core/World.h"

namespace wl {

bool CameraRig::Attach() {
    VirtualCamera* camera = GetComponent<VirtualCamera>();
    GameObject* player = world().FindWithTag("MainCharacter");
    if (!camera || !player) return false;
    camera->follow = player;
    camera->lookAt = player;
    camera->Snap();
    return true;
}

void CameraRig::Start() {
    if (Attach()) SetEnabled(false);
}

void CameraRig::Update() {
    // A scene without a player at start may get one later (a debug spawn); keep looking.
    if (Attach()) SetEnabled(false);
}

}  // namespace wl
