#pragma once
// UIChooserSuperForklift: the super forklift pad's popup; changing is refused while the forklift
// or the big forklift carries vehicles. See UIChooserBase.h.

#include "vehicles/UIChooserBase.h"

namespace wl {

class UIChooserSuperForklift : public UIChooserBase {
protected:
    VehicleType Vehicle() const override { return VehicleType::SuperForkLift; }
    Offer Describe() const override;
};

}  // namespace wl
