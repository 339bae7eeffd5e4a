/*
 * Ties the shared panel to the main forklift by naming the stat, cooldown and advert placement of
 * its two rows and looking the forklift up among the vehicles.
 */
#include "ui/UIUpgradeForkLift.h"

#include "core/GameServices.h"

namespace wl {

UIUpgradeBase::RowDef UIUpgradeForkLift::Def(int row) const {
    if (row == 0) return {UpgradeStat::Capacity, PanelTimer::ForkLiftCapacity, "ForkLiftCapacity"};
    return {UpgradeStat::Speed, PanelTimer::ForkLiftSpeed, "ForkLiftSpeed"};
}

UpgradeSubject* UIUpgradeForkLift::Subject() const {
    return GameServices::Of(world()).Subject(EventsManager::VehicleType::ForkLift).Get();
}

}  // namespace wl
