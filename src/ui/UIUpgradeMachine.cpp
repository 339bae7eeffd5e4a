#include "ui/UIUpgradeMachine.h"

#include "core/GameController.h"
#include "core/PrefsCtrl.h"
#include "junk/MachineIman.h"

#include <fmt/format.h>

namespace wl {

bool UIUpgradeMachine::SubjectUnlocked() const {
    GameController* controller = GameController::Instance.Get();
    return MachineIman::Instance && controller && controller->IsMachineUnlocked();
}

int UIUpgradeMachine::GetPrice(int item) const {
    const MachineIman& machine = *MachineIman::Instance;
    return item == 1 ? machine.GetPriceCapacity() : item == 2 ? machine.GetPriceSpeed() : machine.GetPriceEarnings();
}

std::string UIUpgradeMachine::GetText(int item) const {
    const MachineIman& machine = *MachineIman::Instance;
    return item == 1 ? machine.GetTextCapacityUpgrade() : item == 2 ? machine.GetTextSpeedUpgrade() : machine.GetTextEarningsUpgrade();
}

int UIUpgradeMachine::GetLevel(int item) const {
    const MachineIman& machine = *MachineIman::Instance;
    return item == 1 ? machine.levelCapacity : item == 2 ? machine.levelSpeed : machine.levelEarnings;
}

void UIUpgradeMachine::Upgrade(int item, bool isFree) {
    MachineIman& machine = *MachineIman::Instance;
    if (item == 1) machine.UpgradeCapacity(isFree);
    else if (item == 2) machine.UpgradeSpeed(isFree);
    else machine.UpgradeEarnings(isFree);
}

float& UIUpgradeMachine::Timer(int item) {
    return item == 1 ? timerDelayCapacity : item == 2 ? timerDelaySpeed : timerDelayEarnings;
}

std::string_view UIUpgradeMachine::Placement(int item) const {
    return item == 1 ? "ShreddingCapacity" : item == 2 ? "ShreddingSpeed" : "ShreddingEarnings";
}

std::string UIUpgradeMachine::StatusText() const {
    const MachineIman& machine = *MachineIman::Instance;
    return fmt::format("<size=20>Pays per vehicle</size>\n<color=#55FF28>${0}</color>\n", machine.GetEarnings()) +
           fmt::format("<size=20>Bonus per crushed vehicle</size>\n<color=#55FF28>${0}</color>", machine.GetBonusEarnings());
}

void UIUpgradeMachine::RegisterTimers() {
    PrefsCtrl::AddCooldownTimer(timerDelayCapacity);
    PrefsCtrl::AddCooldownTimer(timerDelaySpeed);
    PrefsCtrl::AddCooldownTimer(timerDelayEarnings);
}

}  // namespace wl
