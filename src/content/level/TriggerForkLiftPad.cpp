#include "content/level/TriggerForkLiftPad.h"

#include "core/EventsManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace wl {

void TriggerForkLiftPad::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("MainCharacter")) return;
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnVehicleChooser(EventsManager::VehicleType::ForkLift);
}

}  // namespace wl
