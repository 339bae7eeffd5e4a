/*
 * There is no exception for the shredder truck here: one vehicle on either other forklift refuses
 * the change.
 */
#include "vehicles/UIChooserSuperForklift.h"

namespace wl {

UIChooserBase::Offer UIChooserSuperForklift::Describe() const {
    if (OnForkLift() > 0 || OnBigForkLift() > 0) return {kBlocked, false};
    return {"Big and fast! Can carry up to 50 vehicles"};
}

}  // namespace wl
