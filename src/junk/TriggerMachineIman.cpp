#include "junk/TriggerMachineIman.h"

#include "core/CoreLinks.h"
#include "core/EventsManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace wl {

void TriggerMachineIman::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("MainCharacter")) return;
    CoreLinks::Call(CoreLinks::hapticMedium);
    if (EventsManager* hub = EventsManager::Instance.Get())
        hub->OnTriggerMachinesEnters(EventsManager::TriggerMachineType::Iman);
}

void TriggerMachineIman::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("MainCharacter")) return;
    if (EventsManager* hub = EventsManager::Instance.Get())
        hub->OnTriggerMachinesExit(EventsManager::TriggerMachineType::Iman);
}

}  // namespace wl
