#pragma once
// MachineZone: an unloading zone in front of a machine. The player ("MainCharacter") entering
// raises ActionTriggerMachinesEnters(type), leaving raises ActionTriggerMachinesExit(type); the
// vehicles start and stop unloading on them.

#include "core/EventsManager.h"
#include "core/PlayerZone.h"

namespace wl {

class MachineZone : public PlayerZone {
protected:
    explicit MachineZone(EventsManager::TriggerMachineType type) : type_(type) {}

    void OnPlayerEnter() override;
    void OnPlayerExit() override;

private:
    EventsManager::TriggerMachineType type_;
};

}  // namespace wl
