/*
 * Runs the forklift's stack, its unloading at machines and its upgrades. Picks arrive as events
 * and raise cantVehicles; entering a machine zone starts a sequence that pops vehicles from the
 * top and passes them to the MachineDoor until the stack is empty or the machine is full. The
 * capacity level decides the limit, the body model and which of three containers provides the
 * slots, so Upgrade reloads the levels before SwapContainer rebuilds listVehicles. The count is
 * the truth throughout, and slots and camera are brought in line with it.
 */
#include "vehicles/TruckForkLift.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "core/Res.h"
#include "junk/CarPicker.h"
#include "junk/MachineDoor.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tweens.h"
#include "vehicles/CamManager.h"
#include "vehicles/PlayerCtrl.h"

#include <fmt/format.h>

#include <algorithm>

namespace wl {
namespace {

// Level 0 has an entry too, so the 21 prices match .top = 20 and the 11 speed prices match .top =
// 10.
constexpr std::array<int, 21> kCapacityPrices{0,    5,    50,   100,  200,  300,   400,   600,   1000,  1500,  2000,
                                              3000, 4000, 5000, 6000, 8000, 10000, 15000, 20000, 30000, 400000};
constexpr std::array<int, 11> kSpeedPrices{0, 25, 50, 100, 500, 1000, 3000, 6000, 10000, 15000, 20000};
constexpr UpgradeTrack kCapacityTrack{{.key = "forkLiftCapacity",
                                       .top = 20,
                                       .prices = kCapacityPrices,
                                       .nextText = "Increase capacity to {0} vehicles",
                                       .shownValues = TruckForkLift::capacityValues,
                                       .fullText = "Full capacity"}};
constexpr UpgradeTrack kSpeedTrack{{.key = "forkLiftSpeed",
                                    .top = 10,
                                    .prices = kSpeedPrices,
                                    .nextText = "Increase vehicle speed by 10%",
                                    .fullText = "Full speed"}};

void Pulse(HapticPulse pulse) {
    if (Haptics* haptics = Haptics::Current()) haptics->Pulse(pulse);
}

// With the door open throughout, n vehicles are handed over in 0.3 + 0.2 x (n - 1) s, so 5 take
// 1.1 s. A shrink outlasts the interval, so two slots can be shrinking at the same time.
constexpr float kUnloadStartDelay = 0.3f;
constexpr float kUnloadInterval = 0.2f;
constexpr float kShrinkSeconds = 0.25f;
// The slot's rest scale: its CarPicker takes the scale it has at its first activation.
constexpr float kSlotScale = 0.0065f;

}  // namespace

void TruckForkLift::Awake() {
    Instance = this;
    GameServices& services = GameServices::Of(world());
    services.Stacker(EventsManager::VehicleType::ForkLift).Set(*this, *this);
    services.Subject(EventsManager::VehicleType::ForkLift).Set(*this, *this);
}

void TruckForkLift::Start() {
    if (GameObject* container = stackContainer.Get()) container->SetActive(true);
    // Gives the handlers a slot list before they are subscribed. It uses the level held at this
    // moment; Upgrade at the end loads the stored one and swaps again.
    SwapContainer();
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionAddVehicleToTruck.Subscribe<&TruckForkLift::AddToStack>(this);
        hub->ActionTriggerMachinesEnters.Subscribe<&TruckForkLift::OnTriggerMachinesEnters>(this);
        hub->ActionTriggerMachinesExit.Subscribe<&TruckForkLift::OnTriggerMachinesExit>(this);
        hub->ActionStopControlMachine.Subscribe<&TruckForkLift::OnStopControlMachine>(this);
        subscribed_ = true;
    } else {
        Log::Warning("TruckForkLift: no EventsManager; the forklift will neither stack nor unload");
    }
    Upgrade();
}

void TruckForkLift::OnDestroy() {
    // The service entries are cleared first because the early return below skips the rest when
    // nothing was subscribed or the hub is already gone.
    GameServices& services = GameServices::Of(world());
    services.Stacker(EventsManager::VehicleType::ForkLift).Clear(*this);
    services.Subject(EventsManager::VehicleType::ForkLift).Clear(*this);
    EventsManager* hub = EventsManager::Instance.Get();
    if (!subscribed_ || !hub) return;
    hub->ActionAddVehicleToTruck.Unsubscribe<&TruckForkLift::AddToStack>(this);
    hub->ActionTriggerMachinesEnters.Unsubscribe<&TruckForkLift::OnTriggerMachinesEnters>(this);
    hub->ActionTriggerMachinesExit.Unsubscribe<&TruckForkLift::OnTriggerMachinesExit>(this);
    hub->ActionStopControlMachine.Unsubscribe<&TruckForkLift::OnStopControlMachine>(this);
}

// False without a player, in which case picks and machine zones are ignored.
bool TruckForkLift::IsDriven() const {
    const PlayerCtrl* player = PlayerCtrl::Instance.Get();
    return player && player->currentVehicle == EventsManager::VehicleType::ForkLift;
}

void TruckForkLift::PositionCamera() {
    // A scene without a camera manager (a test, a staging scene) has no cameras to switch.
    if (CamManager* cameras = CamManager::Instance.Get()) cameras->PositionCamera(EventsManager::VehicleType::ForkLift, cantVehicles);
}

// ---- the stack --------------------------------------------------------------------------------

void TruckForkLift::AddToStack(int color, CarType type, int truckID) {
    if (truckID != 0 || !IsDriven()) return;  // a worker's pick, or another vehicle's
    // A full forklift keeps its count, and the pick then replaces the look of the top slot: at 10
    // of 10 the index stays 9.
    if (cantVehicles < maxVehicles) ++cantVehicles;
    PositionCamera();
    const int index = cantVehicles - 1;
    if (index < 0) return;
    // The count may run past the slots that exist. Such a vehicle is still carried and can be
    // unloaded, it just isn't shown; SwapContainer re-arms the warning.
    if (index >= static_cast<int>(listVehicles.size())) {
        if (warnedSlots_) return;
        warnedSlots_ = true;
        Log::Warning(
            "TruckForkLift: the stack container has {} slots, too few for {} vehicles; give it one slot per vehicle of "
            "its top capacity",
            listVehicles.size(), cantVehicles);
        return;
    }
    GameObject* slot = listVehicles[index].Get();
    if (!slot) return;
    // A slot still shrinking from an unload is taken back, so its end does not hide it again.
    world().tweens().Cancel(*slot);
    // A cancelled shrink can leave the slot at some scale between rest and zero, and a finished
    // one leaves it at zero.
    slot->transform().SetLocalScale(glm::vec3(kSlotScale));
    slot->SetActive(true);
    CarPicker* look = slot->GetComponent<CarPicker>();
    WL_ASSERT(look, "TruckForkLift: a stack slot carries no CarPicker for its look");
    if (look) {
        look->SetVehicle(color, type);
        look->AnimFromScale0();
    }
}

// Rebuilds what depends on levelCapacity: the body, the active container and listVehicles.
// cantVehicles is left alone, so the load survives an upgrade and UpdateStack shows that many
// slots of the new container.
void TruckForkLift::SwapContainer() {
    listVehicles.clear();
    warnedSlots_ = false;
    // Every body goes off before one is switched on, so the previous level's model does not stay
    // visible. A level beyond the list shows no body.
    for (const Ref<GameObject>& body : listTruckVariation) {
        if (GameObject* object = body.Get()) object->SetActive(false);
    }
    if (levelCapacity >= 0 && levelCapacity < static_cast<int>(listTruckVariation.size())) {
        if (GameObject* body = listTruckVariation[levelCapacity].Get()) body->SetActive(true);
    }
    GameObject* chosen = GetContainerType();
    // Iterates over pointers to the three members, so the Refs themselves are not copied; unset
    // ones are skipped.
    for (const Ref<GameObject>* each : {&stackContainer, &stackContainerLvl2, &stackContainerLvl3}) {
        if (GameObject* container = each->Get()) container->SetActive(container == chosen);
    }
    // Without a chosen container the list stays empty, and AddToStack counts vehicles without
    // showing them.
    if (chosen) {
        const Transform& slots = chosen->transform();
        for (int i = 0; i < slots.childCount(); ++i) listVehicles.emplace_back(&slots.GetChild(i)->gameObject());
    }
    UpdateStack();
}

// Level 10 still uses the first container, 11 to 15 the second, 16 and above the third. The result
// is null when the matching one is not set.
GameObject* TruckForkLift::GetContainerType() const {
    if (levelCapacity <= 10) return stackContainer.Get();
    if (levelCapacity <= 15) return stackContainerLvl2.Get();
    return stackContainerLvl3.Get();
}

// With 3 vehicles, slots 0 to 2 show and the others hide.
void TruckForkLift::UpdateStack() {
    for (int i = 0; i < static_cast<int>(listVehicles.size()); ++i) {
        if (GameObject* slot = listVehicles[i].Get()) slot->SetActive(i < cantVehicles);
    }
}

// ---- unloading --------------------------------------------------------------------------------

void TruckForkLift::OnTriggerMachinesEnters(TriggerMachineType type) {
    // Refusing an empty stack matters because the sequence pops before it tests for zero.
    if (cantVehicles <= 0 || !IsDriven()) return;
    _machineType = type;
    _isLoading = true;
    // A second entry without an exit starts over instead of running two sequences at once.
    StopSequence("StartLoading");
    StartSequence(StartLoading(), "StartLoading");
}

void TruckForkLift::OnTriggerMachinesExit(TriggerMachineType /*type*/) {
    // After the sequence has finished on its own there is nothing left to stop, so the exit is
    // ignored and listeners get one stop event per unloading.
    if (!_isLoading || !IsDriven()) return;
    StopLoading();
    StopSequence("StartLoading");
}

// Shared by the zone exit and both ends of the sequence. On an exit during the start delay,
// OnStopUnloading goes out without an OnStartUnloading before it.
void TruckForkLift::StopLoading() {
    _isLoading = false;
    if (EventsManager::Instance) EventsManager::Instance->OnStopUnloading();
}

Sequence TruckForkLift::StartLoading() {
    Pulse(HapticPulse::Medium);
    co_await Wait(kUnloadStartDelay);
    if (EventsManager::Instance) EventsManager::Instance->OnStartUnloading();
    while (true) {
        // The door is looked up on every round, so the machine's state is judged afresh for each
        // vehicle.
        const MachineDoor door = MachineDoor::Of(_machineType);
        // Comes before the pop: a vehicle taken off now would have no place in the machine.
        if (door.IsFull()) {
            StopLoading();
            co_return;
        }
        // While the door is shut nothing is popped, and the sequence keeps polling every 0.2 s
        // until it opens, the machine fills or the player leaves.
        if (door.IsOpen()) {
            const auto [color, model] = PopTopVehicle();
            door.Receive(color, model);
        }
        if (cantVehicles == 0) {
            StopLoading();
            co_return;
        }
        co_await Wait(kUnloadInterval);
    }
}

std::pair<int, CarType> TruckForkLift::PopTopVehicle() {
    // The count drops first and then serves as the index of the slot to clear: from 3 vehicles it
    // becomes 2, the third slot. A vehicle counted beyond the slots has a null slot and is handed
    // over with the fallback look.
    --cantVehicles;
    GameObject* slot =
        cantVehicles < static_cast<int>(listVehicles.size()) ? listVehicles[cantVehicles].Get() : nullptr;
    const CarPicker* look = slot ? slot->GetComponent<CarPicker>() : nullptr;
    if (slot) RemoveEffect(*slot);
    // The machine's queue stays in step with its count even if the slot has no look.
    return {look ? look->GetColorID() : 0, look ? look->GetCarType() : CarType::Standard};
}

void TruckForkLift::RemoveEffect(GameObject& slot) {
    // The tween may outlive both objects, so the callback captures Refs and tests them instead of
    // keeping the reference or this.
    Ref<GameObject> shrunk = slot;
    Ref<TruckForkLift> self = this;
    world().tweens().Scale(slot, glm::vec3(0.0f), kShrinkSeconds).SetEase(Ease::InBack).OnComplete([shrunk, self] {
        Pulse(HapticPulse::Medium);
        GameServices::Of(World::Current()).PlaySound(SoundEffect::UnloadVehicle);
        if (GameObject* object = shrunk.Get()) object->SetActive(false);
        // The camera moves once the slot has vanished and uses the count at that time, which may
        // already be lower than when this slot was popped.
        if (TruckForkLift* forkLift = self.Get()) forkLift->PositionCamera();
    });
}

// ---- upgrades ---------------------------------------------------------------------------------

void TruckForkLift::Upgrade() {
    Preferences& prefs = world().preferences();
    // Both levels are loaded before anything uses them: the capacity level indexes capacityValues
    // here and selects the body and container in SwapContainer.
    levelCapacity = kCapacityTrack.Load(prefs);
    levelSpeed = kSpeedTrack.Load(prefs);
    maxVehicles = capacityValues[levelCapacity];
    if (PlayerCtrl::Instance) PlayerCtrl::Instance->RepositionCharacter();
    SwapContainer();
}

void TruckForkLift::UpgradeCapacity(bool isFree) { Buy(UpgradeStat::Capacity, isFree); }

void TruckForkLift::UpgradeSpeed(bool isFree) { Buy(UpgradeStat::Speed, isFree); }

int TruckForkLift::GetPriceCapacity() const { return kCapacityTrack.Price(levelCapacity); }

int TruckForkLift::GetPriceSpeed() const { return kSpeedTrack.Price(levelSpeed); }

std::string TruckForkLift::GetTextCapacityUpgrade() const { return kCapacityTrack.Text(levelCapacity); }

std::string TruckForkLift::GetTextSpeedUpgrade() const { return kSpeedTrack.Text(levelSpeed); }

// Null marks a stat the forklift does not have.
const UpgradeTrack* TruckForkLift::Track(UpgradeStat stat) const {
    if (stat == UpgradeStat::Capacity) return &kCapacityTrack;
    return stat == UpgradeStat::Speed ? &kSpeedTrack : nullptr;
}

// Does not tell unsupported stats apart: anything but Capacity returns the speed level.
int TruckForkLift::Level(UpgradeStat stat) const { return stat == UpgradeStat::Capacity ? levelCapacity : levelSpeed; }

void TruckForkLift::Buy(UpgradeStat stat, bool isFree) {
    // Leaves before the effect is spawned, and keeps the null that Track gives for other stats
    // from being dereferenced.
    if (stat != UpgradeStat::Capacity && stat != UpgradeStat::Speed) return;
    if (Res::Instance) Res::Instance->SpawnFXUpgrade();
    // A reference, so the level returned by the track's Buy lands in the matching member.
    int& level = stat == UpgradeStat::Capacity ? levelCapacity : levelSpeed;
    level = Track(stat)->Buy(world(), level, isFree);
    // Reloads the levels from the preferences, then applies the new limit, body and container at
    // once, even with vehicles on the stack.
    Upgrade();
}

}  // namespace wl
