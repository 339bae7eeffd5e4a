#pragma once
// TriggerBigForkLiftUpgrades: the upgrades pad beside the big forklift's vehicle pad. It sits on
// an upgrades pad (TriggerUpgrades opens the canvas) and makes the canvas open on the forklift
// tab, where the big forklift's items are, whatever tab was shown last.
//
// Scene-given: a trigger Collider on the same object, next to its TriggerUpgrades.

#include "core/PlayerZone.h"

namespace wl {

class TriggerBigForkLiftUpgrades : public PlayerZone {
public:
    /// The upgrades canvas's forklift tab.
    static constexpr int kForkLiftTab = 0;

protected:
    void OnPlayerEnter() override;
};

}  // namespace wl
