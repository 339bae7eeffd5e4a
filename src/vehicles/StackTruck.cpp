/*
 * Keeps a stack of vehicles as a count, cantVehicles, plus a list of slot objects that show it.
 * Events from the EventsManager raise the count through AddToStack, or start and stop the
 * StartLoading sequence, which pops vehicles from the top and hands each one to the MachineDoor.
 * Slot visuals trail the count: a popped slot is still shrinking after its vehicle has been handed
 * over. Subscribe must run before any of this happens, and Unsubscribe reverses it.
 */
#include "vehicles/StackTruck.h"

#include "core/GameServices.h"
#include "junk/CarPicker.h"
#include "junk/MachineDoor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tweens.h"

namespace wl {
namespace {

// Rest scale that AddToStack puts back on a slot, since an unload shrinks it to zero.
constexpr float kSlotScale = 0.0065f;

void Pulse() {
    if (Haptics* haptics = Haptics::Current()) haptics->Pulse(HapticPulse::Medium);
}

}  // namespace

void StackTruck::Subscribe() {
    EventsManager* hub = EventsManager::Instance.Get();
    if (!hub) {
        Log::Warning("{}: no EventsManager; it will neither stack nor unload", gameObject().name);
        return;
    }
    hub->ActionAddVehicleToTruck.Subscribe<&StackTruck::AddToStack>(this);
    hub->ActionTriggerMachinesEnters.Subscribe<&StackTruck::OnTriggerMachinesEnters>(this);
    hub->ActionTriggerMachinesExit.Subscribe<&StackTruck::OnTriggerMachinesExit>(this);
    hub->ActionStopControlMachine.Subscribe<&StackTruck::OnStopControlMachine>(this);
    // Lets Unsubscribe skip the hub when no subscription was made.
    subscribed_ = true;
}

void StackTruck::Unsubscribe() {
    EventsManager* hub = EventsManager::Instance.Get();
    if (!subscribed_ || !hub) return;
    hub->ActionAddVehicleToTruck.Unsubscribe<&StackTruck::AddToStack>(this);
    hub->ActionTriggerMachinesEnters.Unsubscribe<&StackTruck::OnTriggerMachinesEnters>(this);
    hub->ActionTriggerMachinesExit.Unsubscribe<&StackTruck::OnTriggerMachinesExit>(this);
    hub->ActionStopControlMachine.Unsubscribe<&StackTruck::OnStopControlMachine>(this);
    subscribed_ = false;
}

// Gates stacking and unloading, because several vehicles can listen to the same hub. False when no
// player is registered.
bool StackTruck::IsDriven() const {
    const Driver* player = GameServices::Of(world()).player.Get();
    return player && player->CurrentVehicle() == vehicle_;
}

// Child order becomes stack order. With a null container the list stays empty, and AddToStack then
// still counts vehicles but has nothing to show.
void StackTruck::FillSlots(GameObject* container) {
    listVehicles.clear();
    warnedSlots_ = false;
    if (!container) return;
    container->SetActive(true);
    const Transform& slots = container->transform();
    for (int i = 0; i < slots.childCount(); ++i) {
        GameObject& slot = slots.GetChild(i)->gameObject();
        slot.SetActive(i < cantVehicles);
        listVehicles.emplace_back(&slot);
    }
}

void StackTruck::AddToStack(int color, CarType type, int truckID) {
    if (truckID != 0 || !IsDriven()) return;  // a worker's pick, or another vehicle's
    // At capacity the count stays put, so the top slot takes the new vehicle's look: at 5 of 5 the
    // index is 4 again.
    if (cantVehicles < maxVehicles) ++cantVehicles;
    PositionCamera();
    const int index = cantVehicles - 1;
    if (index < 0) return;
    // The vehicle has already been counted here even though it has no slot; the warning is logged
    // once per FillSlots.
    if (index >= static_cast<int>(listVehicles.size())) {
        if (!warnedSlots_) {
            warnedSlots_ = true;
            Log::Warning("{}: the stack container has {} slots, too few for {} vehicles", gameObject().name,
                         listVehicles.size(), cantVehicles);
        }
        return;
    }
    GameObject* slot = listVehicles[static_cast<size_t>(index)].Get();
    if (!slot) return;
    // A slot still shrinking from an unload is taken back, so its end does not hide it again.
    world().tweens().Cancel(*slot);
    slot->transform().SetLocalScale(glm::vec3(kSlotScale));
    slot->SetActive(true);
    if (CarPicker* look = slot->GetComponent<CarPicker>()) {
        look->SetVehicle(color, type);
        look->AnimFromScale0();
    }
}

void StackTruck::OnTriggerMachinesEnters(TriggerMachineType type) {
    // An empty stack starts no sequence, so the first pop has a vehicle to take.
    if (cantVehicles <= 0 || !IsDriven()) return;
    _machineType = type;
    _isLoading = true;
    // A second entry without an exit starts over instead of running two sequences at once.
    StopSequence("StartLoading");
    StartSequence(StartLoading(), "StartLoading");
}

void StackTruck::OnTriggerMachinesExit(TriggerMachineType /*type*/) {
    // _isLoading is already false when the sequence ended by itself, so leaving the zone
    // afterwards sends no second stop event.
    if (!_isLoading || !IsDriven()) return;
    StopLoading();
    StopSequence("StartLoading");
}

void StackTruck::StopLoading() {
    _isLoading = false;
    if (EventsManager::Instance) EventsManager::Instance->OnStopUnloading();
}

Sequence StackTruck::StartLoading() {
    if (unloading_.pulses) Pulse();
    co_await Wait(unloading_.startDelay);
    if (EventsManager::Instance) EventsManager::Instance->OnStartUnloading();
    while (true) {
        const MachineDoor door = MachineDoor::Of(_machineType);
        // Checked before the pop, so no vehicle leaves the stack for a machine without room.
        if (door.IsFull()) {
            StopLoading();
            co_return;
        }
        // A closed door leaves the stack as it is; the loop tries again after the interval.
        if (door.IsOpen()) {
            const auto [color, model] = PopTopVehicle();
            door.Receive(color, model);
        }
        // Tested right after the pop, so the last vehicle ends the sequence without another wait.
        if (cantVehicles == 0) {
            StopLoading();
            if (unloading_.logsStop) Log::Info("OnStopUnloading");
            co_return;
        }
        co_await Wait(unloading_.interval);
    }
}

std::pair<int, CarType> StackTruck::PopTopVehicle() {
    // Decrementing first makes the new count the index of the old top slot: 5 becomes 4, and slot
    // 4 goes.
    --cantVehicles;
    GameObject* slot = cantVehicles < static_cast<int>(listVehicles.size())
                           ? listVehicles[static_cast<size_t>(cantVehicles)].Get()
                           : nullptr;
    const CarPicker* look = slot ? slot->GetComponent<CarPicker>() : nullptr;
    if (slot) RemoveEffect(*slot);
    // The machine's queue stays in step with its count even if the slot has no look.
    return {look ? look->GetColorID() : 0, look ? look->GetCarType() : CarType::Standard};
}

// The completion callback can run after the slot or the truck is gone. It therefore holds Refs and
// its own copy of the settings, tests each Ref, and reaches the services through World::Current()
// instead of the truck's world().
void StackTruck::RemoveEffect(GameObject& slot) {
    Ref<GameObject> shrunk = slot;
    Ref<StackTruck> self = this;
    const Unloading unloading = unloading_;
    world()
        .tweens()
        .Scale(slot, glm::vec3(0.0f), unloading.shrinkSeconds)
        .SetEase(Ease::InBack)
        .OnComplete([shrunk, self, unloading] {
            if (unloading.pulses) Pulse();
            if (unloading.unloadSound) GameServices::Of(World::Current()).PlaySound(SoundEffect::UnloadVehicle);
            if (GameObject* object = shrunk.Get()) object->SetActive(false);
            if (StackTruck* truck = self.Get()) truck->PositionCamera();
        });
}

}  // namespace wl
