/*
 * Drains the fuel by frame time once driving has begun and raises one event when it is gone. The
 * chooser event schedules StartDriving, whose flag opens Update; isOutOfFuel then closes it for
 * good.
 */
#include "bonus/BonusBulldozer.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace wl {

void BonusBulldozer::Awake() {
    Instance = this;
}

void BonusBulldozer::Start() {
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionVehicleChooser.Subscribe<&BonusBulldozer::OnVehicleChooser>(this);
        subscribed_ = true;
    }
}

void BonusBulldozer::OnDestroy() {
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_) {
        hub->ActionVehicleChooser.Unsubscribe<&BonusBulldozer::OnVehicleChooser>(this);
    }
    subscribed_ = false;
}

void BonusBulldozer::OnVehicleChooser(EventsManager::VehicleType vehicle) {
    if (vehicle != EventsManager::VehicleType::Bulldozer) return;
    Log::Info("Bonus: bulldozer taken at {:.2f} s", world().time().time());
    Invoke(
        kStartDelay, [this] { StartDriving(); }, "StartDriving");
}

void BonusBulldozer::Update() {
    if (!isDriving || isOutOfFuel) return;
    fuelCurrent -= world().time().deltaTime();
    if (fuelCurrent > 0) return;
    // The value is clamped and the flag set before the event goes out, so handlers find the final
    // state and the next frame cannot raise it again.
    fuelCurrent = 0;
    isOutOfFuel = true;
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnOutOfFuel();
}

}  // namespace wl
