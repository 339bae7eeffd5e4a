#pragma once
// BonusWorkerStackerID: the id a bonus worker's stacker carries (collider tag "StackerWorker");
// a lot vehicle it touches reads it to know whose forks it lands on, and whether they are full.
//
// Scene-given: workerForklift.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class BonusWorkerForklift;

class BonusWorkerStackerID : public Component {
public:
    int truckID = 0;
    Ref<BonusWorkerForklift> workerForklift;

    /// Sets this id and its forklift's.
    void SetID(int id);
    int GetTruckID() const { return truckID; }
    /// Its forklift's; a stacker without a forklift counts as full (it has nowhere to put a vehicle).
    bool GetIsFull() const;
    int GetCantVehicles() const;
    void UnloadVehicLes();
};

}  // namespace wl
