/*
 * Reports the player's crossing of the lot's edge to the event hub as true or false, if a hub
 * exists.
 */
#include "vehicles/AreaIsWrecklot.h"

#include "core/EventsManager.h"

namespace wl {

void AreaIsWrecklot::OnPlayerEnter() {
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnAreaIsWrecklot(true);
}

void AreaIsWrecklot::OnPlayerExit() {
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnAreaIsWrecklot(false);
}

}  // namespace wl
