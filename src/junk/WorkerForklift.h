#pragma once
// WorkerForklift: a worker truck's stack and its unloading into the smasher. It takes the picks
// reported with its own truck id (ActionAddVehicleToTruck), up to the workers' shared capacity
// (the game controller's worker tables, read every frame, so an upgrade reaches every truck
// within a frame). Unloading: 0.3 s, then one vehicle every 0.3 s into the smasher until the
// stack is empty; the worker asks nothing of the smasher (it has no capacity and no lock) and
// raises no unloading events, pulses or sounds.
//
// Scene-given: stackContainer, whose children are the slots (as many as the largest worker
// capacity, 25), each an inactive object with a CarPicker used for its look.

#include "core/CarType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sequence/Sequence.h"

#include <vector>

namespace wl {

class GameObject;

class WorkerForklift : public Component {
public:
    Ref<GameObject> stackContainer;
    std::vector<Ref<GameObject>> listVehicles;
    int cantVehicles = 0;
    int maxVehicles = 10;
    bool _isLoading = false;
    int _truckID = 0;
    /// Vehicles this truck has handed to the smasher (the run report's workers' share).
    int vehiclesUnloaded = 0;

    void SetTruckID(int id) { _truckID = id; }
    /// Starts unloading into the smasher (the timed sequence "StartLoading").
    void UnloadVehicles();
    bool GetIsFull() const { return cantVehicles >= maxVehicles; }
    int GetCantVehicles() const { return cantVehicles; }

    /// Bus handler: a pick of truck `truckID`; only this truck's own go on its stack.
    void AddToStack(int color, CarType type, int truckID);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Sequence StartLoading();
    bool subscribed_ = false;
};

}  // namespace wl
