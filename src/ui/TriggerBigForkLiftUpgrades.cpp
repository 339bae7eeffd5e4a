#include "ui/TriggerBigForkLiftUpgrades.h"

#include "core/GameServices.h"
#include "platform/core/World.h"

namespace wl {

// The canvas reads the tab when it starts, after every trigger of this frame has run.
void TriggerBigForkLiftUpgrades::OnPlayerEnter() {
    GameServices::Of(world()).panels.lastOption = kForkLiftTab;
}

}  // namespace wl
