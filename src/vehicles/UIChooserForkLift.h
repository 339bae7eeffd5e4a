#pragma once
// UIChooserForkLift: the forklift pad's popup. Changing is refused while the big forklift or the
// super forklift carries vehicles (unless the player drives the shredder truck). See UIChooserBase.h.

#include "vehicles/UIChooserBase.h"

namespace wl {

class UIChooserForkLift : public UIChooserBase {
protected:
    VehicleType Vehicle() const override { return VehicleType::ForkLift; }
    Offer Describe() const override;
    bool PlaysSounds() const override { return true; }
};

}  // namespace wl
