#pragma once
// TriggerUpgrades: the upgrades pad. The player ("MainCharacter") stepping on it raises
// ActionTriggerMachinesUpgradesEnters(Upgrades), and the game controller opens the upgrades
// canvas; stepping off raises ActionTriggerMachinesUpgradesExit(Upgrades), which closes it.
//
// Scene-given: a trigger Collider on the same object (its size and place make the pad) and
// textUI, a label the pad shows but does not change.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class Label;

class TriggerUpgrades : public Component {
public:
    Ref<Label> textUI;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace wl
