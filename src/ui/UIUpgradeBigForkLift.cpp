#include "ui/UIUpgradeBigForkLift.h"

#include "core/GameController.h"
#include "core/PrefsCtrl.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/UpgradeServices.h"

namespace wl {

bool UIUpgradeBigForkLift::SubjectUnlocked() const {
    GameController* controller = GameController::Instance.Get();
    return subject.Present() && controller && controller->IsBigForkLiftUnlocked();
}

void UIUpgradeBigForkLift::UpdateBuyButtons() {
    int cash = 0;
    if (!isUnlocked() || !SubjectUnlocked() || !Cash(cash)) return;
    const bool ready = UpgradeServices::IsRewardedReady();
    for (int item = 1; item <= ItemCount(); ++item) {
        const int price = GetPrice(item);
        if (Image* buy = BuyButton(item)) buy->sprite = cash >= price ? buyButtonActive : buyButtonInactive;
        if (Image* free = FreeButton(item)) free->sprite = ready ? buyButtonActive : buyButtonInactive;
        if (price == -1) HideComplete(item, false);
    }
}

void UIUpgradeBigForkLift::RegisterTimers() {
    PrefsCtrl::AddCooldownTimer(timerDelayFreeItem1);
    PrefsCtrl::AddCooldownTimer(timerDelayFreeItem2);
}

}  // namespace wl
