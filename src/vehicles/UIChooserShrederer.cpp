/*
 * The first matching reason wins: an empty tank, then the lock, then a loaded forklift; only after
 * these is the offer with its pay built.
 */
#include "vehicles/UIChooserShrederer.h"

#include "vehicles/TruckShredererCtrl.h"
#include "vehicles/VehicleChooser.h"

#include <fmt/format.h>

namespace wl {

UIChooserBase::Offer UIChooserShrederer::Describe() const {
    const TruckShredererCtrl* truck = TruckShredererCtrl::Instance.Get();
    if (truck && truck->isOutOfFuel) return {"Currently OUT OF FUEL", false};
    if (!VehicleChooser::IsAvailable(world(), VehicleType::ShredererTruck)) {
        return {"Unlocks at DAY 5. Can shred vehicles and make instant cash.", false};
    }
    if (OnForkLift() > 0 || OnBigForkLift() > 0 || OnSuperForkLift() > 0) return {kBlocked, false};
    // The dollar sign is literal and {0} is the first argument, so earnings of 50 read as $50.
    return {fmt::format(
        "Can shred vehicles and make instant cash (${0} per vehicle). Runs for a limited time till fuel gets empty.",
        truck ? truck->GetEarnings() : 0)};
}

}  // namespace wl
