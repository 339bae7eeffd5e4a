/*
 * Hands the canvas's two item cooldowns to PrefsCtrl as cooldown timers.
 */
#include "ui/UIMachineCrusher.h"

#include "core/PrefsCtrl.h"

namespace wl {

void UIMachineCrusher::RegisterTimers() {
    PrefsCtrl::AddCooldownTimer(cooldownItem1);
    PrefsCtrl::AddCooldownTimer(cooldownItem2);
}

}  // namespace wl
