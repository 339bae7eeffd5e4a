/*
 * Supplies the shared panel with the big forklift's two rows, subject and unlock rule, and
 * replaces the usual button step with one that ignores whether the cash covers the price.
 */
#include "ui/UIUpgradeBigForkLift.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/ui/Image.h"

namespace wl {

UIUpgradeBase::RowDef UIUpgradeBigForkLift::Def(int row) const {
    if (row == 0) return {UpgradeStat::Capacity, PanelTimer::BigForkLiftItem1, "BigForkLiftCapacity"};
    return {UpgradeStat::Speed, PanelTimer::BigForkLiftItem2, "BigForkLiftSpeed"};
}

UpgradeSubject* UIUpgradeBigForkLift::Subject() const {
    return GameServices::Of(world()).Subject(EventsManager::VehicleType::BigForkLift).Get();
}

bool UIUpgradeBigForkLift::SubjectUnlocked() const {
    return SubjectAnd(&GameController::IsBigForkLiftUnlocked);
}

void UIUpgradeBigForkLift::RowButtons(int row, const RowParts& parts, bool /*affordable*/, bool ready, bool complete) {
    // A complete row gets its sprite too; the parked cooldown of 9999 is what keeps that free
    // button hidden.
    if (parts.free) parts.free->sprite = ButtonSprite(ready);
    if (complete) HideComplete(row, false);
}

}  // namespace wl
