#pragma once
// WorkerStackerID: sits on a worker truck's fork collider (tag "StackerWorker") and tells a
// touched junk vehicle which truck it belongs to and whether that truck has room.
//
// Scene-given: workerForklift, its truck's stack.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class WorkerForklift;

class WorkerStackerID : public Component {
public:
    int truckID = 0;
    Ref<WorkerForklift> workerForklift;

    /// Sets its own id and its forklift's.
    void SetID(int id);
    int GetTruckID() const { return truckID; }
    /// The forklift's stack holds its capacity (true without a forklift: it takes nothing).
    bool GetIsFull() const;
    int GetCantVehicles() const;
    /// Starts the forklift's unloading into the smasher.
    void UnloadVehicLes();
};

}  // namespace wl
