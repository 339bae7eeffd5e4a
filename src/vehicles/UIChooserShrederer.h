#pragma once
// UIChooserShrederer: the shredder truck pad's popup: out of fuel, or locked until day 5, it
// says so; otherwise it gives the pay per vehicle, and changing is refused while any stacking
// vehicle carries vehicles. See UIChooserBase.h.

#include "vehicles/UIChooserBase.h"

namespace wl {

class UIChooserShrederer : public UIChooserBase {
protected:
    VehicleType Vehicle() const override { return VehicleType::ShredererTruck; }
    Offer Describe() const override;
    bool PlaysSounds() const override { return true; }
};

}  // namespace wl
