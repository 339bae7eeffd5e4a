/*
 * A timer opens the seat, and entering it then works for types 1 and 2 only; other types do
 * nothing.
 */
#include "vehicles/VideoFakeTakeVehicle.h"

#include "core/EventsManager.h"
#include "platform/core/World.h"
#include "vehicles/TruckForkLift.h"

namespace wl {

void VideoFakeTakeVehicle::Start() {
    Invoke(kReadyAfter, [this] { canDrive = true; });
}

void VideoFakeTakeVehicle::OnPlayerEnter() {
    if (!canDrive || (type != 1 && type != 2)) return;
    world().preferences().SetInt("forkLiftCapacity", type == 1 ? 15 : 20);
    // The level is stored first so that Upgrade can read it, before the forklift is chosen.
    if (TruckForkLift* forkLift = TruckForkLift::Instance.Get()) forkLift->Upgrade();
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnVehicleChooser(EventsManager::VehicleType::ForkLift);
    gameObject().SetActive(false);
}

}  // namespace wl
