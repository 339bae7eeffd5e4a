#pragma once
// TriggerForkLiftPad: the plain pad that hands out the forklift until the vehicle pads with their
// choice panels exist. The player ("MainCharacter") stepping on it raises
// ActionVehicleChooser(ForkLift), as choosing the forklift on a panel does.
//
// Scene-given: a trigger Collider on the same object.

#include "platform/core/Component.h"

namespace wl {

class TriggerForkLiftPad : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wl
