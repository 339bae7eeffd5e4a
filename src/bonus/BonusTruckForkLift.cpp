/*
 * Keeps a load count and a list of stack slots, and hands the load to a bonus machine one vehicle
 * at a time. ActionAddVehicleToTruck feeds AddToStack, which raises cantVehicles and fills the
 * slot just below it. A zone's enter call stores the machine and starts the StartLoading sequence,
 * which takes vehicles off from the top. Slot visibility and the camera choice both follow
 * cantVehicles. A step change goes through Upgrade, which derives maxVehicles and rebuilds the
 * slot list.
 */
#include "bonus/BonusTruckForkLift.h"

#include "bonus/BonusCarPicker.h"
#include "bonus/BonusMachineDestroyer.h"
#include "bonus/BonusMachineSmasher.h"
#include "bonus/BonusPlayerController.h"
#include "core/EventsManager.h"
#include "core/GameServices.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/World.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace wl {
namespace {

// Last valid table indexes: 21 capacities give 20, 11 speeds give 10.
constexpr int kTopCapacity = static_cast<int>(BonusTruckForkLift::capacityValues.size()) - 1;
constexpr int kTopSpeed = static_cast<int>(BonusTruckForkLift::speedValues.size()) - 1;
constexpr int kLiveCamera = 30;
constexpr int kResting = 0;

void MediumPulse() {
    if (Haptics* haptics = Haptics::Current()) haptics->MediumImpact();
}

}  // namespace

void BonusTruckForkLift::Awake() {
    Instance = this;
}

void BonusTruckForkLift::Start() {
    if (GameObject* container = stackContainer.Get()) container->SetActive(true);
    SwapContainer();
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionAddVehicleToTruck.Subscribe<&BonusTruckForkLift::AddToStack>(this);
        subscribed_ = true;
    }
    // -1 for both keeps the scene's steps but still clamps them and derives maxVehicles from the
    // table.
    Upgrade(-1, -1);
}

void BonusTruckForkLift::OnDestroy() {
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_) {
        hub->ActionAddVehicleToTruck.Unsubscribe<&BonusTruckForkLift::AddToStack>(this);
    }
    subscribed_ = false;
}

bool BonusTruckForkLift::Riding() const {
    const BonusPlayerController* player = BonusPlayerController::Instance.Get();
    return player && player->currentVehicle == EventsManager::VehicleType::ForkLift;
}

// ---- steps ----------------------------------------------------------------------------------

void BonusTruckForkLift::Upgrade(int lvlCapacity, int lvlSpeed) {
    if (lvlCapacity != -1) levelCapacity = lvlCapacity;
    if (lvlSpeed != -1) levelSpeed = lvlSpeed;
    // Clamping before the lookup keeps the index inside the table: Upgrade(25, -1) ends at step 20
    // with room for 75, and a negative step other than -1 ends at 0.
    levelCapacity = std::clamp(levelCapacity, 0, kTopCapacity);
    levelSpeed = std::clamp(levelSpeed, 0, kTopSpeed);
    maxVehicles = capacityValues[static_cast<size_t>(levelCapacity)];
    if (BonusPlayerController* player = BonusPlayerController::Instance.Get()) player->RepositionCharacter();
    SwapContainer();
}

void BonusTruckForkLift::UpgradeCapacity(bool /*isFree*/) {
    GameServices::Of(world()).PlaySound(SoundEffect::Upgrade);
    levelCapacity = std::min(levelCapacity + 1, kTopCapacity);
    Upgrade(-1, -1);
}

void BonusTruckForkLift::UpgradeSpeed(bool /*isFree*/) {
    GameServices::Of(world()).PlaySound(SoundEffect::Upgrade);
    levelSpeed = std::min(levelSpeed + 1, kTopSpeed);
    Upgrade(-1, -1);
}

// ---- the stack ------------------------------------------------------------------------------

GameObject* BonusTruckForkLift::GetContainerType() {
    // Steps 0 to 10 (room for 5 to 15) use the first container, 11 to 15 (20 to 50) the second, 16
    // to 20 (57 to 75) the third.
    const int shown = levelCapacity <= 10 ? 0 : (levelCapacity <= 15 ? 1 : 2);
    const std::array<GameObject*, 3> containers{stackContainer.Get(), stackContainerLvl2.Get(),
                                                stackContainerLvl3.Get()};
    for (size_t i = 0; i < containers.size(); ++i) {
        if (containers[i]) containers[i]->SetActive(static_cast<int>(i) == shown);
    }
    return containers[static_cast<size_t>(shown)];
}

void BonusTruckForkLift::SwapContainer() {
    // The old container's slots must leave the list first, or low indexes would still point at
    // them. The load count is kept.
    listVehicles.clear();
    for (const Ref<GameObject>& model : listTruckVariation) {
        if (GameObject* body = model.Get()) body->SetActive(false);
    }
    if (levelCapacity < static_cast<int>(listTruckVariation.size())) {
        if (GameObject* body = listTruckVariation[static_cast<size_t>(levelCapacity)].Get()) body->SetActive(true);
    }
    if (GameObject* container = GetContainerType()) {
        // Child order is stacking order: child 0 is the slot of the first vehicle loaded.
        for (int i = 0; i < container->transform().childCount(); ++i)
            listVehicles.emplace_back(&container->transform().GetChild(i)->gameObject());
    }
    UpdateStack();
}

void BonusTruckForkLift::UpdateStack() {
    for (size_t i = 0; i < listVehicles.size(); ++i) {
        if (GameObject* slot = listVehicles[i].Get()) slot->SetActive(static_cast<int>(i) < cantVehicles);
    }
}

void BonusTruckForkLift::AddToStack(int color, CarType type, int truckID) {
    if (truckID != 0 || !Riding()) return;
    if (cantVehicles < maxVehicles) cantVehicles += 1;
    PositionCamera();
    // The newest vehicle sits one below the count: the third one goes to slot 2.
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

void BonusTruckForkLift::PositionCamera() {
    // Dropping from 32 to 31 hands the view back to the near camera.
    const bool far = cantVehicles >= kFarCameraLoad;
    if (VirtualCamera* nearCamera = camVehicle.Get()) nearCamera->priority = far ? kResting : kLiveCamera;
    if (VirtualCamera* farCamera = camVehicleFar.Get()) farCamera->priority = far ? kLiveCamera : kResting;
}

// ---- unloading ------------------------------------------------------------------------------

void BonusTruckForkLift::OnForkliftEntersSmasher(BonusMachineSmasher& machine) {
    // With empty forks or a player not on the forklift, no machine is stored and no sequence
    // starts.
    if (cantVehicles <= 0 || !Riding()) return;
    currentMachineSmasher = &machine;
    StartUnloading();
}

void BonusTruckForkLift::OnForkliftEntersDestroyer(BonusMachineDestroyer& machine) {
    if (cantVehicles <= 0 || !Riding()) return;
    currentMachineDestroyer = &machine;
    StartUnloading();
}

void BonusTruckForkLift::OnForkliftExitSmasher() {
    // Once the last vehicle is out, StartLoading has cleared _isLoading and the machine itself, so
    // leaving after that does nothing.
    if (!_isLoading || !Riding()) return;
    currentMachineSmasher = nullptr;
    StopUnloading();
}

void BonusTruckForkLift::OnForkliftExitDestroyer() {
    if (!_isLoading || !Riding()) return;
    currentMachineDestroyer = nullptr;
    StopUnloading();
}

void BonusTruckForkLift::StartUnloading() {
    _isLoading = true;
    StartSequence(StartLoading(), "StartLoading");
}

void BonusTruckForkLift::StopUnloading() {
    _isLoading = false;
    // The name must match the one given to StartSequence. A vehicle is counted off and handed over
    // between two waits, so stopping at a wait splits none of them.
    StopSequence("StartLoading");
}

Sequence BonusTruckForkLift::StartLoading() {
    MediumPulse();
    co_await Wait(0.3f);
    while (cantVehicles > 0) {
        // Counting down first turns the count into the index of the top slot: 5 on the forks
        // becomes 4, the fifth slot.
        cantVehicles -= 1;
        const BonusCarPicker* holder = nullptr;
        if (cantVehicles < static_cast<int>(listVehicles.size())) {
            if (GameObject* slot = listVehicles[static_cast<size_t>(cantVehicles)].Get())
                holder = slot->GetComponent<BonusCarPicker>();
        }
        // A vehicle beyond the slots, or one whose slot has no BonusCarPicker, is handed over as
        // color 0, Standard.
        const int color = holder ? holder->GetColorID() : 0;
        const CarType type = holder ? holder->GetCarType() : CarType::Standard;
        if (BonusMachineSmasher* smasher = currentMachineSmasher.Get()) {
            // Each vehicle adds one entry to both lists, so its color and type stay paired.
            smasher->IncCantVehicles();
            smasher->vehicleColors.push_back(color);
            smasher->vehicleTypes.push_back(type);
        }
        if (BonusMachineDestroyer* destroyer = currentMachineDestroyer.Get()) {
            destroyer->IncCantVehicles();
            destroyer->vehicleColors.push_back(color);
            destroyer->vehicleTypes.push_back(type);
        }
        RemoveEffect();
        // Finishes here rather than after another wait, so _isLoading drops together with the last
        // vehicle.
        if (cantVehicles == 0) {
            _isLoading = false;
            currentMachineSmasher = nullptr;
            currentMachineDestroyer = nullptr;
            co_return;
        }
        co_await Wait(0.2f);
    }
}

void BonusTruckForkLift::RemoveEffect() {
    // There is no slot to shrink, so the camera is updated at once instead of when the tween ends.
    if (cantVehicles < 0 || cantVehicles >= static_cast<int>(listVehicles.size())) {
        PositionCamera();
        return;
    }
    GameObject* slot = listVehicles[static_cast<size_t>(cantVehicles)].Get();
    if (!slot) return;
    // The shrink takes 0.25 s but the next vehicle leaves after 0.2 s, so two slots can be
    // shrinking at the same time. The callback holds Refs, since the truck or the slot may be
    // destroyed before it runs.
    world()
        .tweens()
        .Scale(*slot, glm::vec3(0.0f), 0.25f)
        .SetEase(Ease::InBack)
        .OnComplete([truck = Ref<BonusTruckForkLift>(this), held = Ref<GameObject>(slot)] {
            MediumPulse();
            if (!truck) return;
            GameServices::Of(truck->world()).PlaySound(SoundEffect::UnloadVehicle);
            if (GameObject* gone = held.Get()) gone->SetActive(false);
            truck->PositionCamera();
        });
}

}  // namespace wl
