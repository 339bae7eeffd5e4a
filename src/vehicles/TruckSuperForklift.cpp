/*
 * Sets up a stacking truck whose capacity is fixed at construction, so no level is loaded. Awake
 * registers it as the stacker for its vehicle type, and StackTruck supplies the slot filling and
 * the subscriptions.
 */
#include "vehicles/TruckSuperForklift.h"

#include "core/GameServices.h"
#include "platform/core/World.h"

namespace wl {

TruckSuperForklift::TruckSuperForklift()
    : StackTruck(VehicleType::SuperForkLift, Unloading{.startDelay = 0.3f, .interval = 0.2f, .shrinkSeconds = 0.25f}) {
    maxVehicles = kCapacity;
}

void TruckSuperForklift::Awake() {
    Instance = this;
    GameServices::Of(world()).Stacker(VehicleType::SuperForkLift).Set(*this, *this);
}

void TruckSuperForklift::Start() {
    // Slots come before Subscribe, so bus events start only after the container was read.
    FillSlots(stackContainerLvl3.Get());
    Subscribe();
}

void TruckSuperForklift::OnDestroy() {
    GameServices::Of(world()).Stacker(VehicleType::SuperForkLift).Clear(*this);
    Unsubscribe();
}

void TruckSuperForklift::PositionCamera() {
    GameServices::Of(world()).SwitchCamera(&CameraSwitch::CamVehicleFarOn);
}

}  // namespace wl
