#pragma once
// TriggerForkLiftPad: the plain pad that hands out the forklift until the vehicle pads with their
// choice panels exist. The player ("MainCharacter") stepping on it raises
// ActionVehicleChooser(ForkLift), as choosing the forklift on a panel does.
//
// Scene-given: a trigger Collider on the same object.

#include "core/PlayerZone.h"

namespace wl {

class TriggerForkLiftPad : public PlayerZone {
protected:
    void OnPlayerEnter() override;
};

}  // namespace wl
