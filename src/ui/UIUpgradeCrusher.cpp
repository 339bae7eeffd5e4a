/*
 * Describes the shredder truck to the shared panel: which stat, cooldown and advert placement each
 * row uses, where the truck is found, when it is unlocked and what the status label reads.
 */
#include "ui/UIUpgradeCrusher.h"

#include "core/GameController.h"
#include "core/GameServices.h"

#include <fmt/format.h>

namespace wl {

UIUpgradeBase::RowDef UIUpgradeCrusher::Def(int row) const {
    if (row == 0) return {UpgradeStat::Grind, PanelTimer::CrusherItem1, "CrusherGrind"};
    if (row == 1) return {UpgradeStat::Fuel, PanelTimer::CrusherItem2, "CrusherFuel"};
    // Takes every row number above 1, so a fourth row needs its own test here as well as a larger
    // RowCount.
    return {UpgradeStat::Earnings, PanelTimer::CrusherItem3, "CrusherEarnings"};
}

UpgradeSubject* UIUpgradeCrusher::Subject() const {
    return GameServices::Of(world()).Subject(EventsManager::VehicleType::ShredererTruck).Get();
}

bool UIUpgradeCrusher::SubjectUnlocked() const {
    return SubjectAnd(&GameController::IsCrusherUnlocked);
}

std::string UIUpgradeCrusher::StatusText() const {
    const UpgradeSubject* truck = Subject();
    // Subject() may be null; the label then reads $0.
    return fmt::format("<size=20>Earnings per vehicle</size>\n<color=#55FF28>${0}</color>", truck ? truck->GetEarnings() : 0);
}

}  // namespace wl
