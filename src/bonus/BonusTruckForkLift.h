#pragma once
// BonusTruckForkLift: the player's forklift in the forklift run: its stack (three slot containers
// by capacity step), the capacity and speed tables (the main forklift's), and the unloading into
// a bonus machine whose zone the player drives into (0.3 s, then one vehicle every 0.2 s; leaving
// the zone stops it and keeps the rest on the forks). Its steps change only through Upgrade, which
// the forklift station calls; nothing is stored.
//
// Scene-given: stackContainer, stackContainerLvl2, stackContainerLvl3 (slots carrying a
// BonusCarPicker each), listTruckVariation (one model per capacity step), camVehicle and
// camVehicleFar (the near and far vehicle cameras; the far one is live from 32 on the forks).

#include "core/CarType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sequence/Sequence.h"

#include <array>
#include <vector>

namespace wl {

class BonusMachineDestroyer;
class BonusMachineSmasher;
class VirtualCamera;

class BonusTruckForkLift : public Component {
public:
    static inline Ref<BonusTruckForkLift> Instance;
    static constexpr std::array<int, 21> capacityValues{5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                                        20, 26, 32, 40, 50, 57, 60, 63, 69, 75};
    static constexpr std::array<float, 11> speedValues{10.5f, 11.0f, 11.5f, 12.0f, 12.5f, 13.0f,
                                                       13.4f, 13.8f, 14.3f, 14.6f, 15.0f};
    static constexpr int kFarCameraLoad = 32;

    Ref<GameObject> stackContainer;
    Ref<GameObject> stackContainerLvl2;
    Ref<GameObject> stackContainerLvl3;
    std::vector<Ref<GameObject>> listVehicles;
    std::vector<Ref<GameObject>> listTruckVariation;
    Ref<VirtualCamera> camVehicle;
    Ref<VirtualCamera> camVehicleFar;
    int cantVehicles = 0;
    int maxVehicles = 5;
    bool _isLoading = false;
    int levelCapacity = 0;
    int levelSpeed = 0;
    Ref<BonusMachineSmasher> currentMachineSmasher;
    Ref<BonusMachineDestroyer> currentMachineDestroyer;

    /// Sets the steps (-1 keeps one), held at the tables' ends; the capacity, the seat and the stack follow.
    void Upgrade(int lvlCapacity, int lvlSpeed);
    void UpgradeCapacity(bool isFree);
    void UpgradeSpeed(bool isFree);
    float GetSpeed() const { return speedValues[static_cast<size_t>(levelSpeed)]; }
    int GetVehicles() const { return cantVehicles; }
    int GetCapacity() const { return maxVehicles; }
    bool GetIsFull() const { return cantVehicles >= maxVehicles; }

    /// Handler of ActionAddVehicleToTruck: only truck id 0 while the forklift is ridden.
    void AddToStack(int color, CarType type, int truckID);
    void OnForkliftEntersSmasher(BonusMachineSmasher& machine);
    void OnForkliftExitSmasher();
    void OnForkliftEntersDestroyer(BonusMachineDestroyer& machine);
    void OnForkliftExitDestroyer();

    void SwapContainer();
    /// Shows the container of the present capacity step (and hides the others); returns it.
    GameObject* GetContainerType();
    void UpdateStack();
    void PositionCamera();
    void RemoveEffect();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool Riding() const;
    void StartUnloading();
    void StopUnloading();
    Sequence StartLoading();
    bool subscribed_ = false;
};

}  // namespace wl
