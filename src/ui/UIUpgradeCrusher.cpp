#include "ui/UIUpgradeCrusher.h"

#include "core/GameController.h"
#include "core/PrefsCtrl.h"

#include <fmt/format.h>

namespace wl {

bool UIUpgradeCrusher::SubjectUnlocked() const {
    GameController* controller = GameController::Instance.Get();
    return subject.Present() && controller && controller->IsCrusherUnlocked();
}

float& UIUpgradeCrusher::Timer(int item) {
    return item == 1 ? timerDelayFreeItem1 : item == 2 ? timerDelayFreeItem2 : timerDelayFreeItem3;
}

std::string_view UIUpgradeCrusher::Placement(int item) const {
    return item == 1 ? "CrusherGrind" : item == 2 ? "CrusherFuel" : "CrusherEarnings";
}

std::string UIUpgradeCrusher::StatusText() const {
    const int earnings = subject.earnings ? subject.earnings() : 0;
    return fmt::format("<size=20>Earnings per vehicle</size>\n<color=#55FF28>${0}</color>", earnings);
}

void UIUpgradeCrusher::RegisterTimers() {
    PrefsCtrl::AddCooldownTimer(timerDelayFreeItem1);
    PrefsCtrl::AddCooldownTimer(timerDelayFreeItem2);
    PrefsCtrl::AddCooldownTimer(timerDelayFreeItem3);
}

}  // namespace wl
