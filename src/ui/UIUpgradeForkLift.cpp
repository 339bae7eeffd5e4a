#include "ui/UIUpgradeForkLift.h"

#include "core/PrefsCtrl.h"
#include "vehicles/TruckForkLift.h"

namespace wl {

bool UIUpgradeForkLift::SubjectUnlocked() const { return TruckForkLift::Instance != nullptr; }

int UIUpgradeForkLift::GetPrice(int item) const {
    return item == 1 ? TruckForkLift::Instance->GetPriceCapacity() : TruckForkLift::Instance->GetPriceSpeed();
}

std::string UIUpgradeForkLift::GetText(int item) const {
    return item == 1 ? TruckForkLift::Instance->GetTextCapacityUpgrade() : TruckForkLift::Instance->GetTextSpeedUpgrade();
}

int UIUpgradeForkLift::GetLevel(int item) const {
    return item == 1 ? TruckForkLift::Instance->levelCapacity : TruckForkLift::Instance->levelSpeed;
}

void UIUpgradeForkLift::Upgrade(int item, bool isFree) {
    if (item == 1) TruckForkLift::Instance->UpgradeCapacity(isFree);
    else TruckForkLift::Instance->UpgradeSpeed(isFree);
}

void UIUpgradeForkLift::RegisterTimers() {
    PrefsCtrl::AddCooldownTimer(timerDelayCapacity);
    PrefsCtrl::AddCooldownTimer(timerDelaySpeed);
}

}  // namespace wl
