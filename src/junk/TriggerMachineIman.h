#pragma once
// TriggerMachineIman: the unloading zone in front of the magnet machine. The player ("MainCharacter")
// entering it gets a medium pulse and raises ActionTriggerMachinesEnters(Iman); leaving raises
// ActionTriggerMachinesExit(Iman). The vehicles start and stop unloading on these events.
//
// Scene-given: a trigger Collider on the same object (its size and place make the zone) and
// textUI, a label the zone shows but does not change.

#include "core/PlayerZone.h"
#include "platform/core/Ref.h"

namespace wl {

class Label;

class TriggerMachineIman : public PlayerZone {
public:
    Ref<Label> textUI;

protected:
    void OnPlayerEnter() override;
    void OnPlayerExit() override;
};

}  // namespace wl
