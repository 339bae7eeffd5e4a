#include "ui/UIUpgradeBigForkLift.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/ui/Image.h"

namespace wl {

UIUpgradeBase::RowSpec UIUpgradeBigForkLift::Spec(int row) const {
    if (row == 0) return {UpgradeStat::Capacity, PanelTimer::BigForkLiftItem1, "BigForkLiftCapacity"};
    return {UpgradeStat::Speed, PanelTimer::BigForkLiftItem2, "BigForkLiftSpeed"};
}

UpgradeSubject* UIUpgradeBigForkLift::Subject() const {
    return GameServices::Of(world()).Subject(EventsManager::VehicleType::BigForkLift).Get();
}

bool UIUpgradeBigForkLift::SubjectUnlocked() const {
    const GameController* controller = GameController::Instance.Get();
    return Subject() && controller && controller->IsBigForkLiftUnlocked();
}

void UIUpgradeBigForkLift::UpdateBuyButtons() {
    int cash = 0;
    if (!Live() || !Cash(cash)) return;
    const bool ready = IsRewardedReady();
    for (int row = 0; row < RowCount(); ++row) {
        const RowParts parts = Parts(row);
        const int price = Subject()->Price(Spec(row).stat);
        if (parts.buy) parts.buy->sprite = ButtonSprite(cash >= price);
        if (parts.free) parts.free->sprite = ButtonSprite(ready);
        if (price == -1) HideComplete(row, false);
    }
}

}  // namespace wl
