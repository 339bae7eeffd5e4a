#include "vehicles/TruckController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace wl {

void TruckController::OnPalancaUp() {
    if (GameObject* lever = palanca.Get()) world().tweens().MoveLocalAxis(*lever, Axis::Y, 1.45f, 0.8f).SetDelay(0.25f);
}

void TruckController::OnPalancaDown() {
    if (GameObject* lever = palanca.Get()) world().tweens().MoveLocalAxis(*lever, Axis::Y, 0.31f, 0.8f).SetDelay(0.5f);
}

void TruckController::OnTriggerEnter(Collider& other) {
    GameObject& car = other.gameObject();
    if (!car.CompareTag("Car")) return;
    // A full load keeps its vehicles as they are; the vehicle is still taken off the lot.
    if (_current < static_cast<int>(listVehicles.size())) {
        if (GameObject* shown = listVehicles[_current].Get()) shown->SetActive(true);
        ++_current;
    }
    Log::Info("car");
    world().Destroy(car);
}

}  // namespace wl
