#pragma once
// TruckForkLift: the player's first work vehicle and its stack. While the player drives it
// (PlayerCtrl::currentVehicle is ForkLift), every junk vehicle its fork touches (tag "Stacker";
// the junk vehicle asks GetIsFull and raises ActionAddVehicleToTruck(color, type, 0)) is shown on
// the stack, up to the capacity. In a machine's unloading zone the stack goes over one vehicle
// at a time: 0.3 s after entering, then one every 0.2 s (so n vehicles take 0.3 + 0.2 x (n - 1) s),
// until the stack is empty, the magnet machine is full or the player leaves the zone.
// Capacity and speed are bought in levels ("forkLiftCapacity" 0-20, "forkLiftSpeed" 0-10). The
// forklift is the scene's stacking vehicle and upgrade subject for VehicleType::ForkLift in
// GameServices.
//
// The component lives on an object that stays active (the player's root, not a body that the
// player hides on foot), so it is there for the upgrade panels and the unlock rules.
//
// Scene-given (set before Awake):
//   stackContainer        slots for capacity levels 0 to 10  (at least 15 slot children)
//   stackContainerLvl2    slots for capacity levels 11 to 15 (at least 50)
//   stackContainerLvl3    slots for capacity levels 16 to 20 (at least 75)
//   listTruckVariation    the 21 forklift bodies, one per capacity level
// Each slot is an inactive child object carrying a CarPicker used for its look; a slot's rest
// scale is 0.0065 (set before its first activation), so its model is built for that scale.

#include "core/CarType.h"
#include "core/EventsManager.h"
#include "core/StackingVehicle.h"
#include "core/UpgradeSubject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sequence/Sequence.h"

#include <array>
#include <string>
#include <vector>

namespace wl {

class GameObject;

class TruckForkLift : public Component, public StackingVehicle, public UpgradeSubject {
public:
    using TriggerMachineType = EventsManager::TriggerMachineType;

    static inline Ref<TruckForkLift> Instance;

    Ref<GameObject> stackContainer;
    Ref<GameObject> stackContainerLvl2;
    Ref<GameObject> stackContainerLvl3;
    /// The slots of the active container, in child order: slot i shows the (i+1)-th vehicle.
    std::vector<Ref<GameObject>> listVehicles;
    std::vector<Ref<GameObject>> listTruckVariation;
    int cantVehicles = 0;
    int maxVehicles = 5;
    TriggerMachineType _machineType = TriggerMachineType::Upgrades;
    bool _isLoading = false;
    int levelCapacity = 0;
    int levelSpeed = 0;
    static constexpr std::array<int, 21> capacityValues{5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                                        20, 26, 32, 40, 50, 57, 60, 63, 69, 75};
    static constexpr std::array<float, 11> speedValues{10.5f, 11.0f, 11.5f, 12.0f, 12.5f, 13.0f,
                                                       13.4f, 13.8f, 14.3f, 14.6f, 15.0f};

    /// The stack holds its capacity: further junk vehicles stay in the lot.
    bool GetIsFull() const override { return cantVehicles >= maxVehicles; }
    int GetVehicles() const { return cantVehicles; }
    int GetCapacity() const { return maxVehicles; }
    /// The player's move speed in the forklift.
    float GetSpeed() const { return speedValues[levelSpeed]; }
    /// The far vehicle camera from 32 vehicles on the stack, the near one below.
    void PositionCamera();

    /// Re-reads both levels from the preferences and rebuilds body, capacity, seat and stack.
    void Upgrade();
    /// Buys one level (free after a rewarded video); the price is taken before the level rises.
    void UpgradeCapacity(bool isFree);
    void UpgradeSpeed(bool isFree);
    /// The price of the next level, -1 at the top.
    int GetPriceCapacity() const;
    int GetPriceSpeed() const;
    /// "Increase capacity to {0} vehicles" / "Full capacity"; "Increase vehicle speed by 10%" /
    /// "Full speed".
    std::string GetTextCapacityUpgrade() const;
    std::string GetTextSpeedUpgrade() const;

    // UpgradeSubject: capacity and speed.
    const UpgradeTrack* Track(UpgradeStat stat) const override;
    int Level(UpgradeStat stat) const override;
    void Buy(UpgradeStat stat, bool isFree) override;

    // Bus handlers.
    void AddToStack(int color, CarType type, int truckID);
    void OnTriggerMachinesEnters(TriggerMachineType type);
    void OnTriggerMachinesExit(TriggerMachineType type);
    void OnStopControlMachine() { PositionCamera(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Sequence StartLoading();
    void StopLoading();
    /// Takes the top vehicle off the stack (its slot shrinks away) and says its colour and model.
    std::pair<int, CarType> PopTopVehicle();
    void RemoveEffect(GameObject& slot);
    void SwapContainer();
    GameObject* GetContainerType() const;
    void UpdateStack();
    bool IsDriven() const;
    bool subscribed_ = false;
    bool warnedSlots_ = false;  // a container with too few slots is reported once per swap
};

}  // namespace wl
