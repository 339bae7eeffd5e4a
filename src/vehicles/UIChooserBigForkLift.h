#pragma once
// UIChooserBigForkLift: the big forklift pad's popup: the lock explained until the big forklift
// is unlocked; changing is refused while the forklift or the super forklift carries vehicles
// (unless the player drives the shredder truck). See UIChooserBase.h.

#include "vehicles/UIChooserBase.h"

namespace wl {

class UIChooserBigForkLift : public UIChooserBase {
protected:
    VehicleType Vehicle() const override { return VehicleType::BigForkLift; }
    Offer Describe() const override;
};

}  // namespace wl
