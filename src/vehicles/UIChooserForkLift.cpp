/*
 * With no lock to test, only the driven vehicle and the other two forklifts' loads decide between
 * offer and refusal.
 */
#include "vehicles/UIChooserForkLift.h"

namespace wl {

UIChooserBase::Offer UIChooserForkLift::Describe() const {
    const bool blocked =
        Driven(world()) != VehicleType::ShredererTruck && (OnBigForkLift() > 0 || OnSuperForkLift() > 0);
    if (blocked) return {kBlocked, false};
    return {"Your main truck. It can carry up to 75 cars when fully upgraded."};
}

}  // namespace wl
