/*
 * Feeds the shared panel with the magnet machine's three rows, its subject and its unlock rule.
 */
#include "ui/UIUpgradeMachine.h"

#include "core/GameController.h"
#include "core/GameServices.h"

namespace wl {

UIUpgradeBase::RowDef UIUpgradeMachine::Def(int row) const {
    if (row == 0) return {UpgradeStat::Capacity, PanelTimer::MachineCapacity, "ShreddingCapacity"};
    if (row == 1) return {UpgradeStat::Speed, PanelTimer::MachineSpeed, "ShreddingSpeed"};
    return {UpgradeStat::Earnings, PanelTimer::MachineEarnings, "ShreddingEarnings"};
}

UpgradeSubject* UIUpgradeMachine::Subject() const {
    // Looked up by machine type, not vehicle type as the vehicle panels do; a null result keeps
    // the panel locked through SubjectAnd.
    return GameServices::Of(world()).Subject(EventsManager::TriggerMachineType::Iman).Get();
}

bool UIUpgradeMachine::SubjectUnlocked() const {
    return SubjectAnd(&GameController::IsMachineUnlocked);
}

}  // namespace wl
