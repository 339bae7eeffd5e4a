#pragma once
// StackTruck: what the big forklift and the super forklift share with the forklift's design.
// While the player drives this vehicle, every junk vehicle its fork lifts (ActionAddVehicleToTruck
// with truck id 0) shows on the next slot of its stack, up to its capacity; in a machine's
// unloading zone the stack goes over one vehicle at a time (after a start delay, then one per
// interval) until it is empty, the magnet machine is full or the player leaves the zone. Each top
// slot shrinks away as it goes, then the camera follows the lower stack.
//
// A derived vehicle gives its timings and its camera rule, fills `listVehicles` from its stack
// container (FillSlots) and calls Subscribe/Unsubscribe from its Start/OnDestroy.
// A slot is an inactive child carrying a CarPicker for its look, at rest scale 0.0065.

#include "core/CarType.h"
#include "core/EventsManager.h"
#include "core/StackingVehicle.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sequence/Sequence.h"

#include <vector>

namespace wl {

class GameObject;

class StackTruck : public Component, public StackingVehicle {
public:
    using TriggerMachineType = EventsManager::TriggerMachineType;
    using VehicleType = EventsManager::VehicleType;

    /// The slots of the stack, in child order: slot i shows the (i+1)-th vehicle.
    std::vector<Ref<GameObject>> listVehicles;
    int cantVehicles = 0;
    int maxVehicles = 5;
    TriggerMachineType _machineType = TriggerMachineType::Upgrades;
    bool _isLoading = false;

    bool GetIsFull() const override { return cantVehicles >= maxVehicles; }
    int GetVehicles() const { return cantVehicles; }
    int GetCapacity() const { return maxVehicles; }
    /// The camera for the stack's height.
    virtual void PositionCamera() = 0;

    // Bus handlers.
    void AddToStack(int color, CarType type, int truckID);
    void OnTriggerMachinesEnters(TriggerMachineType type);
    void OnTriggerMachinesExit(TriggerMachineType type);
    void OnStopControlMachine() { PositionCamera(); }

protected:
    struct Unloading {
        float startDelay = 0.3f;
        float interval = 0.2f;
        float shrinkSeconds = 0.25f;
        bool pulses = false;      // a medium pulse at the start and as each slot goes
        bool unloadSound = true;  // the unload sound as each slot goes
        bool logsStop = false;    // "OnStopUnloading" in the log when the stack is empty
    };
    StackTruck(VehicleType vehicle, Unloading unloading) : vehicle_(vehicle), unloading_(unloading) {}

    void Subscribe();
    void Unsubscribe();
    /// `container`'s children become the slots; the first cantVehicles show.
    void FillSlots(GameObject* container);
    bool IsDriven() const;

private:
    Sequence StartLoading();
    void StopLoading();
    /// Takes the top vehicle off the stack (its slot shrinks away) and says its colour and model.
    std::pair<int, CarType> PopTopVehicle();
    void RemoveEffect(GameObject& slot);

    VehicleType vehicle_;
    Unloading unloading_;
    bool subscribed_ = false;
    bool warnedSlots_ = false;
};

}  // namespace wl
