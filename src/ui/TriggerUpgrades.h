#pragma once
// TriggerUpgrades: the upgrades pad. The player ("MainCharacter") stepping on it raises
// ActionTriggerMachinesUpgradesEnters(Upgrades), and the game controller opens the upgrades
// canvas; stepping off raises ActionTriggerMachinesUpgradesExit(Upgrades), which closes it.
//
// Scene-given: a trigger Collider on the same object (its size and place make the pad) and
// textUI, a label the pad shows but does not change.

#include "platform/core/Ref.h"
#include "ui/UpgradePad.h"

namespace wl {

class Label;

class TriggerUpgrades : public UpgradePad {
public:
    TriggerUpgrades() : UpgradePad(TriggerMachineType::Upgrades) {}

    Ref<Label> textUI;
};

}  // namespace wl
