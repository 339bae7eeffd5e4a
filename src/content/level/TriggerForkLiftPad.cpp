/*
 * Passes a step on the pad to the events hub, if one exists.
 */
#include "content/level/TriggerForkLiftPad.h"

#include "core/EventsManager.h"

namespace wl {

void TriggerForkLiftPad::OnPlayerEnter() {
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnVehicleChooser(EventsManager::VehicleType::ForkLift);
}

}  // namespace wl
