/*
 * Leads the player through hints with a status number that moves only forward. Start shows the
 * first hint and subscribes; the two event handlers, the cash poll in Update and a timed call each
 * test for their own status before calling Step, so an event out of turn is ignored. Step changes
 * the status and swaps the hint objects together.
 */
#include "ui/TutoCtrl.h"

#include "core/GameController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace wl {
namespace {

void SetShown(const Ref<GameObject>& hint, bool shown) {
    if (GameObject* object = hint.Get()) object->SetActive(shown);
}

}  // namespace

void TutoCtrl::Start() {
    // This comes before the level test, so later levels hide hints that the scene left active.
    for (const Ref<GameObject>& hint : {Tuto01, Tuto02, Tuto03, Tuto04}) SetShown(hint, false);
    if (world().preferences().GetInt("level", 1) != 1) return;
    status = 1;
    SetShown(Tuto01, true);
    Log::Info("Tutorial: hint 1");
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionVehicleChooser.Subscribe<&TutoCtrl::OnVehicleChooser>(this);
        hub->ActionAddVehicleToTruck.Subscribe<&TutoCtrl::OnAddVehicleToTruck>(this);
        subscribed_ = true;
    }
}

void TutoCtrl::OnDestroy() {
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_) {
        hub->ActionVehicleChooser.Unsubscribe<&TutoCtrl::OnVehicleChooser>(this);
        hub->ActionAddVehicleToTruck.Unsubscribe<&TutoCtrl::OnAddVehicleToTruck>(this);
    }
    subscribed_ = false;
}

void TutoCtrl::Step(int next, const Ref<GameObject>& hide, const Ref<GameObject>& show) {
    status = next;
    SetShown(hide, false);
    SetShown(show, true);
    if (next <= 4) {
        Log::Info("Tutorial: hint {}", next);
    } else {
        Log::Info("Tutorial: done ({})", next);
    }
}

void TutoCtrl::OnVehicleChooser(EventsManager::VehicleType vehicle) {
    if (status == 1 && vehicle == EventsManager::VehicleType::ForkLift) Step(2, Tuto01, Tuto02);
}

void TutoCtrl::OnAddVehicleToTruck(int /*val*/, CarType /*type*/, int /*truckID*/) {
    if (status != 2) return;
    // Vehicles stacked before hint 2 are not counted; the fifth one after it moves on.
    if (++contCar >= kStackedToPass) Step(3, Tuto02, Tuto03);
}

void TutoCtrl::Update() {
    if (status != 3) return;
    const GameController* controller = GameController::Instance.Get();
    // Cash of 4 keeps hint 3 up and 5 passes it, even if the player had it before the hint
    // appeared.
    if (!controller || controller->cash <= kCashToPass) return;
    // Step raises the status to 4, so the timer below is started only once.
    Step(4, Tuto03, Tuto04);
    Invoke(kLastHintSeconds, [this] { HideLastTuto(); });
}

void TutoCtrl::HideLastTuto() {
    // The null reference makes SetShown do nothing, so no hint follows.
    if (status == 4) Step(5, Tuto04, nullptr);
}

}  // namespace wl
