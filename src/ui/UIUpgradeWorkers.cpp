#include "ui/UIUpgradeWorkers.h"

#include "core/GameController.h"
#include "core/PrefsCtrl.h"

namespace wl {

bool UIUpgradeWorkers::SubjectUnlocked() const {
    GameController* controller = GameController::Instance.Get();
    return controller && controller->level >= 3 && workersPresent && workersPresent();
}

int UIUpgradeWorkers::GetPrice(int item) const {
    const GameController& controller = *GameController::Instance;
    return item == 1 ? controller.GetWorkersPriceCapacity() : controller.GetWorkersPriceSpeed();
}

std::string UIUpgradeWorkers::GetText(int item) const {
    const GameController& controller = *GameController::Instance;
    return item == 1 ? controller.GetWorkersTextCapacityUpgrade() : controller.GetWorkersTextSpeedUpgrade();
}

int UIUpgradeWorkers::GetLevel(int item) const {
    const GameController& controller = *GameController::Instance;
    return item == 1 ? controller.levelWorkersCapacity : controller.levelWorkersSpeed;
}

void UIUpgradeWorkers::Upgrade(int item, bool isFree) {
    if (item == 1) GameController::Instance->UpgradeWorkersCapacity(isFree);
    else GameController::Instance->UpgradeWorkersSpeed(isFree);
}

void UIUpgradeWorkers::RegisterTimers() {
    PrefsCtrl::AddCooldownTimer(timerDelayCapacity);
    PrefsCtrl::AddCooldownTimer(timerDelaySpeed);
}

}  // namespace wl
