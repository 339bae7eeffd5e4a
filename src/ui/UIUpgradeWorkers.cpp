/*
 * Gives the shared panel the hired workers' two rows and opens them by level instead of by a
 * controller unlock method.
 */
#include "ui/UIUpgradeWorkers.h"

#include "core/GameController.h"
#include "core/GameServices.h"

namespace wl {

UIUpgradeBase::RowDef UIUpgradeWorkers::Def(int row) const {
    if (row == 0) return {UpgradeStat::Capacity, PanelTimer::WorkersCapacity, "WorkersCapacity"};
    return {UpgradeStat::Speed, PanelTimer::WorkersSpeed, "WorkersSpeed"};
}

UpgradeSubject* UIUpgradeWorkers::Subject() const { return GameServices::Of(world()).workerUpgrades.Get(); }

bool UIUpgradeWorkers::SubjectUnlocked() const {
    const GameController* controller = GameController::Instance.Get();
    // Level 2 stays locked and level 3 passes, provided both the worker upgrades and the
    // controller exist.
    return Subject() && controller && controller->level >= 3;
}

}  // namespace wl
