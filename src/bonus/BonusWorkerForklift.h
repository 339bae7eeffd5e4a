#pragma once
// BonusWorkerForklift: the stack on a bonus worker's forks. It takes the stacking events of its
// own truck id, up to 25 vehicles, and unloads them all into the bonus smasher, one every 0.3 s,
// wherever the worker stopped.
//
// Scene-given: stackContainer (slots carrying a BonusCarPicker each).

#include "core/CarType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sequence/Sequence.h"

#include <vector>

namespace wl {

class BonusWorkerForklift : public Component {
public:
    static constexpr int kCapacity = 25;

    Ref<GameObject> stackContainer;
    std::vector<Ref<GameObject>> listVehicles;
    int cantVehicles = 0;
    int maxVehicles = 20;
    bool _isLoading = false;
    int _truckID = 0;

    void SetTruckID(int truckID) { _truckID = truckID; }
    /// Handler of ActionAddVehicleToTruck: only this worker's id.
    void AddToStack(int color, CarType type, int truckID);
    void UnloadVehicles();
    void RemoveEffect();
    void UpdateStack();
    void SwapContainer();
    bool GetIsFull() const { return cantVehicles >= maxVehicles; }
    int GetCantVehicles() const { return cantVehicles; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Sequence StartLoading();
    bool subscribed_ = false;
};

}  // namespace wl
