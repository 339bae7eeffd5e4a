/*
 * Copies the position alone, so rotation and scale stay the object's own.
 */
#include "vehicles/TruckFollower.h"

#include "platform/core/GameObject.h"

namespace wl {

void TruckFollower::LateUpdate() {
    if (const GameObject* followed = truck.Get()) transform().SetPosition(followed->transform().position());
}

}  // namespace wl
