/*
 * Keeps a worker's load as a count plus a row of slot objects, where slot i is filled when i is
 * below cantVehicles. Stacking events raise the count and dress the new top slot; the unloading
 * sequence lowers it and hands that slot's colour and type to the smasher. SwapContainer must have
 * filled listVehicles before slots can show or report a vehicle, and Start sees to that. The count
 * may exceed the number of slots, so each slot access checks the range.
 */
#include "bonus/BonusWorkerForklift.h"

#include "bonus/BonusCarPicker.h"
#include "bonus/BonusMachineSmasher.h"
#include "core/EventsManager.h"
#include "core/GameServices.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace wl {

void BonusWorkerForklift::Start() {
    if (GameObject* container = stackContainer.Get()) container->SetActive(true);
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionAddVehicleToTruck.Subscribe<&BonusWorkerForklift::AddToStack>(this);
        subscribed_ = true;
    }
    SwapContainer();
}

void BonusWorkerForklift::OnDestroy() {
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_) {
        hub->ActionAddVehicleToTruck.Unsubscribe<&BonusWorkerForklift::AddToStack>(this);
    }
    subscribed_ = false;
}

void BonusWorkerForklift::Update() {
    // Replaces the initial 20 with 25 from the first frame on, and overrides any other value set
    // later.
    maxVehicles = kCapacity;
}

void BonusWorkerForklift::SwapContainer() {
    // Cleared first so that a repeated call doesn't list the slots twice. Child order becomes
    // stacking order, bottom first.
    listVehicles.clear();
    if (GameObject* container = stackContainer.Get()) {
        for (int i = 0; i < container->transform().childCount(); ++i)
            listVehicles.emplace_back(&container->transform().GetChild(i)->gameObject());
    }
    UpdateStack();
}

void BonusWorkerForklift::UpdateStack() {
    for (size_t i = 0; i < listVehicles.size(); ++i) {
        if (GameObject* slot = listVehicles[i].Get()) slot->SetActive(static_cast<int>(i) < cantVehicles);
    }
}

void BonusWorkerForklift::AddToStack(int color, CarType type, int truckID) {
    // The hub sends every truck's stacking events here, so other ids are dropped.
    if (truckID != _truckID) return;
    if (cantVehicles < maxVehicles) cantVehicles += 1;
    // The newest vehicle sits at count minus one: going from 4 to 5 fills slot 4.
    const int top = cantVehicles - 1;
    if (top < 0 || top >= static_cast<int>(listVehicles.size()))
        return;  // more load than slots: the count still holds it
    GameObject* slot = listVehicles[static_cast<size_t>(top)].Get();
    if (!slot) return;
    slot->SetActive(true);
    if (BonusCarPicker* holder = slot->GetComponent<BonusCarPicker>()) {
        holder->SetVehicle(color, type);
        holder->AnimFromScale0();
    }
}

void BonusWorkerForklift::UnloadVehicles() {
    // Set before the sequence's first wait, so the flag already holds during the opening 0.3 s.
    _isLoading = true;
    StartSequence(StartLoading(), "StartLoading");
}

Sequence BonusWorkerForklift::StartLoading() {
    co_await Wait(0.3f);
    // The count is read again after each wait, so a vehicle stacked meanwhile is unloaded too.
    // Three vehicles leave at 0.3, 0.6 and 0.9 s.
    while (cantVehicles > 0) {
        BonusMachineSmasher* smasher = BonusMachineSmasher::Instance.Get();
        if (smasher) {
            smasher->IncCantVehicles();
            // Each delivery counts for the player, with the unloading's coins where the player sees it.
            GameServices::Of(world()).PlaySoundAt(SoundEffect::UnloadVehicle, transform().position());
        }
        // Lowered before the slot is read, so the count itself is the index of the top vehicle: 3
        // becomes 2, and slot 2 is unloaded. RemoveEffect relies on the same index.
        cantVehicles -= 1;
        const BonusCarPicker* holder = nullptr;
        if (cantVehicles < static_cast<int>(listVehicles.size())) {
            if (GameObject* slot = listVehicles[static_cast<size_t>(cantVehicles)].Get())
                holder = slot->GetComponent<BonusCarPicker>();
        }
        // Follows IncCantVehicles with exactly one colour and one type, so both lists grow in step
        // with the smasher's count. A vehicle without a slot is sent as colour 0, Standard.
        if (smasher) {
            smasher->vehicleColors.push_back(holder ? holder->GetColorID() : 0);
            smasher->vehicleTypes.push_back(holder ? holder->GetCarType() : CarType::Standard);
        }
        RemoveEffect();
        // Ends here after the last vehicle, so the flag drops without another 0.3 s wait.
        if (cantVehicles == 0) {
            _isLoading = false;
            co_return;
        }
        co_await Wait(0.3f);
    }
    _isLoading = false;
}

void BonusWorkerForklift::RemoveEffect() {
    // Expects the count already lowered; an index beyond the slots has nothing to shrink.
    if (cantVehicles < 0 || cantVehicles >= static_cast<int>(listVehicles.size())) return;
    GameObject* slot = listVehicles[static_cast<size_t>(cantVehicles)].Get();
    if (!slot) return;
    world()
        .tweens()
        .Scale(*slot, glm::vec3(0.0f), 0.3f)
        .SetEase(Ease::InBack)
        .OnComplete([held = Ref<GameObject>(slot)] {
            if (GameObject* gone = held.Get()) gone->SetActive(false);
        });
}

}  // namespace wl
