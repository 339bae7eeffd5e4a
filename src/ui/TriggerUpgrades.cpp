/*
 * Reports the player's steps on and off the pad to the events hub; other colliders raise nothing.
 */
#include "ui/TriggerUpgrades.h"

#include "core/EventsManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace wl {

void TriggerUpgrades::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("MainCharacter")) return;
    if (EventsManager* hub = EventsManager::Instance.Get())
        hub->OnTriggerMachinesUpgradesEnters(EventsManager::TriggerMachineType::Upgrades);
}

void TriggerUpgrades::OnTriggerExit(Collider& other) {
    // Without this test another collider leaving the pad would close the canvas while the player
    // still stands there.
    if (!other.gameObject().CompareTag("MainCharacter")) return;
    if (EventsManager* hub = EventsManager::Instance.Get())
        hub->OnTriggerMachinesUpgradesExit(EventsManager::TriggerMachineType::Upgrades);
}

}  // namespace wl
