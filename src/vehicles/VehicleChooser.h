#pragma once
// VehicleChooser: a vehicle pad of the chooser area. It shows the vehicle parked (`truckOn`)
// while it is available, a locked look (`truckOff`) while not, and nothing while the player drives
// it; availability is looked at again every 0.5 s, so unlocks show up without any event. The
// forklift pad shows the body of the forklift's capacity level. The player ("MainCharacter")
// stepping on a pad it is not driving raises ActionTriggerVehicleEnters(vehicleType) (the game
// controller opens the vehicle's popup, which explains a lock) and asks for the upgrade camera;
// stepping off raises ActionTriggerVehicleExit and asks for the player camera. The pads stand
// side by side, so a player crossing from one onto the next leaves the first after entering the
// second; that exit closes every popup, and the pad still under the player offers its vehicle
// again (else the player would stand on it with no popup until stepping off and on).
//
// Availability: the forklift and the super forklift always; the shredder truck from day 5
// (GameController::IsCrusherUnlocked); the big forklift once GameController::IsBigForkLiftUnlocked.
//
// Scene-given (set before Awake): a trigger Collider on the same object, vehicleType, truckOn
// (for the forklift: one child per capacity level), truckOff.

#include "core/EventsManager.h"
#include "core/PlayerZone.h"
#include "platform/core/Ref.h"
#include "platform/sequence/Sequence.h"

namespace wl {

class GameObject;

class VehicleChooser : public PlayerZone {
public:
    using VehicleType = EventsManager::VehicleType;

    VehicleType vehicleType = VehicleType::ForkLift;
    Ref<GameObject> truckOn;
    Ref<GameObject> truckOff;
    bool isPicked = false;

    /// Whether the player may take `vehicle` now.
    static bool IsAvailable(World& world, VehicleType vehicle);
    void CheckIsAvailable();
    void OnVehicleChooser(VehicleType vehicle);

    void Start() override;
    void OnDestroy() override;

protected:
    void OnPlayerEnter() override;
    void OnPlayerExit() override;

private:
    Sequence CheckAgain();
    void Offer();
    bool subscribed_ = false;
    bool playerOn_ = false;
};

}  // namespace wl
