/*
 * Passes each call on to the forklift in workerForklift and, when that reference is empty, answers
 * as full with zero vehicles.
 */
#include "bonus/BonusWorkerStackerID.h"

#include "bonus/BonusWorkerForklift.h"

namespace wl {

void BonusWorkerStackerID::SetID(int id) {
    // The own id is kept even without a forklift, so GetTruckID still returns it.
    truckID = id;
    if (BonusWorkerForklift* forklift = workerForklift.Get()) forklift->SetTruckID(id);
}

bool BonusWorkerStackerID::GetIsFull() const {
    const BonusWorkerForklift* forklift = workerForklift.Get();
    return !forklift || forklift->GetIsFull();
}

int BonusWorkerStackerID::GetCantVehicles() const {
    const BonusWorkerForklift* forklift = workerForklift.Get();
    return forklift ? forklift->GetCantVehicles() : 0;
}

void BonusWorkerStackerID::UnloadVehicLes() {
    if (BonusWorkerForklift* forklift = workerForklift.Get()) forklift->UnloadVehicles();
}

}  // namespace wl
