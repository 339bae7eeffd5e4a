/*
 * The lock is tested before the load, so a locked truck's popup gives the unlock hint even while
 * another forklift carries vehicles.
 */
#include "vehicles/UIChooserBigForkLift.h"

#include "vehicles/VehicleChooser.h"

namespace wl {

UIChooserBase::Offer UIChooserBigForkLift::Describe() const {
    if (!VehicleChooser::IsAvailable(world(), VehicleType::BigForkLift)) {
        return {"Can carry up to 50 vehicles. Unlock by fully upgrade the standard ForkLift capacity.", false};
    }
    // This truck's own load is not among the counts.
    const bool blocked = Driven(world()) != VehicleType::ShredererTruck && (OnForkLift() > 0 || OnSuperForkLift() > 0);
    if (blocked) return {kBlocked, false};
    return {"Big truck that can carry up to 50 cars and trucks when fully upgraded."};
}

}  // namespace wl
