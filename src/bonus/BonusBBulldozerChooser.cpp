/*
 * Handles a single boarding: the first entry by the main character raises the hub's events, swaps
 * the parked model for the ride and clears isReady, which nothing here sets again, so later
 * entries return at once.
 */
#include "bonus/BonusBBulldozerChooser.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Label.h"

namespace wl {

void BonusBBulldozerChooser::Start() {
    if (Label* label = textRide.Get()) label->SetText("RIDE!");
}

void BonusBBulldozerChooser::OnTriggerEnter(Collider& other) {
    if (!isReady || !other.gameObject().CompareTag("MainCharacter")) return;
    EventsManager* hub = EventsManager::Instance.Get();
    if (firstTime) {
        firstTime = false;
        // Sent before the vehicle choice; without a hub the flag is spent all the same.
        if (hub) hub->OnPowerUpEnded(EventsManager::PowerUpType::Speed);
    }
    if (!poof.empty() && world().templates().Has(poof)) {
        world().Instantiate(poof, transform().position() + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
    }
    // The choice also fits the turbo wheels, so the bulldozer runs at 18 rather than 13.5.
    if (hub) hub->OnVehicleChooser(EventsManager::VehicleType::Bulldozer);
    if (GameObject* parked = bulldozer.Get()) parked->SetActive(false);
    if (Label* label = textRide.Get()) label->SetText("LET'S GO!");
    isReady = false;
}

}  // namespace wl
