/*
 * Passes the player's entering and leaving on to the event hub, tagged with the zone's machine
 * type.
 */
#include "junk/MachineZone.h"

namespace wl {

void MachineZone::OnPlayerEnter() {
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnTriggerMachinesEnters(type_);
}

void MachineZone::OnPlayerExit() {
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnTriggerMachinesExit(type_);
}

}  // namespace wl
