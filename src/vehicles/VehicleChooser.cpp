/*
 * Keeps a pad's look and its popup offer in step with what the player may take, drives and stands
 * on. CheckIsAvailable redraws the look at the start, on each turn of the repeating sequence and
 * on each ActionVehicleChooser event. Entering the pad goes through Offer, which looks at isPicked
 * but not at availability, so a locked pad makes its offer too.
 */
#include "vehicles/VehicleChooser.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace wl {
namespace {

constexpr float kCheckEvery = 0.5f;

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

bool VehicleChooser::IsAvailable(World& world, VehicleType vehicle) {
    const GameController* controller = GameController::Instance.Get();
    switch (vehicle) {
        case VehicleType::ForkLift:
        case VehicleType::SuperForkLift:
            return true;
        case VehicleType::ShredererTruck:
            // Without a controller or an upgrade subject for the vehicle, it counts as locked.
            return controller && controller->IsCrusherUnlocked() && GameServices::Of(world).Subject(vehicle);
        case VehicleType::BigForkLift:
            return controller && controller->IsBigForkLiftUnlocked() && GameServices::Of(world).Subject(vehicle);
        default:
            return false;
    }
}

void VehicleChooser::Start() {
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionVehicleChooser.Subscribe<&VehicleChooser::OnVehicleChooser>(this);
        subscribed_ = true;
    }
    CheckIsAvailable();
    StartSequence(CheckAgain(), "CheckIsAvailable");
}

void VehicleChooser::OnDestroy() {
    if (subscribed_ && EventsManager::Instance)
        EventsManager::Instance->ActionVehicleChooser.Unsubscribe<&VehicleChooser::OnVehicleChooser>(this);
    subscribed_ = false;
    // CheckAgain loops without an end of its own, so it has to be stopped here.
    StopAllSequences();
}

Sequence VehicleChooser::CheckAgain() {
    while (true) {
        co_await Wait(kCheckEvery);
        CheckIsAvailable();
    }
}

void VehicleChooser::CheckIsAvailable() {
    const bool available = IsAvailable(world(), vehicleType);
    Show(truckOn, available && !isPicked);
    Show(truckOff, !available && !isPicked);
    GameObject* parked = truckOn.Get();
    if (!available || vehicleType != VehicleType::ForkLift || !parked) return;
    // The parked forklift is the one the player gets: the body of its capacity level.
    const UpgradeSubject* forkLift = GameServices::Of(world()).Subject(VehicleType::ForkLift).Get();
    // The level is used as a child index: level 2 shows the third body and hides the others. With
    // no upgrade subject the first body shows.
    const int level = forkLift ? forkLift->Level(UpgradeStat::Capacity) : 0;
    const Transform& bodies = parked->transform();
    for (int i = 0; i < bodies.childCount(); ++i) bodies.GetChild(i)->gameObject().SetActive(i == level);
}

void VehicleChooser::OnVehicleChooser(VehicleType vehicle) {
    // Every subscribed pad hears the same event, so one pick marks the new vehicle's pad and
    // clears the mark on the one driven before.
    isPicked = vehicle == vehicleType;
    CheckIsAvailable();
}

void VehicleChooser::OnPlayerEnter() {
    // Set even when Offer then does nothing because the vehicle is picked: it records where the
    // player stands, not whether a popup opened.
    playerOn_ = true;
    Offer();
}

void VehicleChooser::Offer() {
    if (isPicked) return;
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnTriggerVehicleEnters(vehicleType);
    GameServices::Of(world()).SwitchCamera(&CameraSwitch::CamUpgradeOn);
}

void VehicleChooser::OnPlayerExit() {
    playerOn_ = false;
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnTriggerVehicleExit();
    GameServices::Of(world()).SwitchCamera(&CameraSwitch::CamPlayerOn);
    // Runs after the exit event and the player camera request, so the neighbour's offer and
    // upgrade camera come last and stand. Crossing from pad A to pad B goes: B enters and offers,
    // A exits and closes the popups, B offers again. If B's vehicle is the one driven, its Offer
    // returns at once and the player camera stays.
    for (VehicleChooser* pad : world().FindObjectsOfType<VehicleChooser>()) {
        if (pad != this && pad->playerOn_) pad->Offer();
    }
}

}  // namespace wl
