/*
 * Hands the canvas's two free-item cooldowns to PrefsCtrl as cooldown timers.
 */
#include "ui/UIMachineShatter.h"

#include "core/PrefsCtrl.h"

namespace wl {

void UIMachineShatter::RegisterTimers() {
    PrefsCtrl::AddCooldownTimer(timerDelayFreeItem1);
    PrefsCtrl::AddCooldownTimer(timerDelayFreeItem2);
}

}  // namespace wl
