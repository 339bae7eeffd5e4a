/*
 * Offers the level's hired trucks to the game through a services slot held from Awake to
 * OnDestroy, and turns a touched fork into the id of a truck with room.
 */
#include "junk/HiredFleet.h"

#include "core/GameServices.h"
#include "junk/WorkerStackerID.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace wl {

void HiredFleet::Awake() {
    GameServices::Of(world()).workers.Set(*this, *this);
}

void HiredFleet::OnDestroy() {
    GameServices::Of(world()).workers.Clear(*this);
}

std::optional<int> HiredFleet::FreeTruckOf(GameObject& fork) {
    const WorkerStackerID* stacker = fork.GetComponent<WorkerStackerID>();
    if (!stacker || stacker->GetIsFull()) return std::nullopt;
    return stacker->GetTruckID();
}

}  // namespace wl
