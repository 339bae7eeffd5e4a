/*
 * Passes a worker truck's id down to its forklift and answers questions about the stack from that
 * forklift, so no stack state is kept here.
 */
#include "junk/WorkerStackerID.h"

#include "junk/WorkerForklift.h"

namespace wl {

void WorkerStackerID::SetID(int id) {
    truckID = id;
    if (WorkerForklift* forklift = workerForklift.Get()) forklift->SetTruckID(id);
}

bool WorkerStackerID::GetIsFull() const {
    const WorkerForklift* forklift = workerForklift.Get();
    return !forklift || forklift->GetIsFull();
}

int WorkerStackerID::GetCantVehicles() const {
    const WorkerForklift* forklift = workerForklift.Get();
    // Without a forklift the count is 0, though GetIsFull reports true.
    return forklift ? forklift->GetCantVehicles() : 0;
}

void WorkerStackerID::UnloadVehicLes() {
    if (WorkerForklift* forklift = workerForklift.Get()) forklift->UnloadVehicles();
}

}  // namespace wl
