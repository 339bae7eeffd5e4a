#pragma once
// BonusWorkerTruck: a worker forklift of the forklift run. Once released (MoveVehicle, 1 s later;
// or the debug key A) it heads for a random lot vehicle, collects what its stacker touches until
// its forks are full, drives to the smasher's zone, unloads everything and starts again; with the
// lot empty it brings what it carries to the smasher, or follows the player.
// moveState: 1 collecting -> 10 driving to unload -> 11 unloading -> 1.
//
// Each worker takes the next id of GameServices::lastBonusWorkerId at creation (the player's
// forklift is 0), so ids never repeat while the app runs.
//
// Scene-given: character, truck, workerStackerID, moveAtStart (the forklift-run scenes set it:
// nothing else in the run releases the workers). The NavMeshAgent on its own object is taken at
// creation. The lot vehicles come from BonusSetMapCars.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class BonusWorkerStackerID;
class Character;
class NavMeshAgent;

class BonusWorkerTruck : public Component {
public:
    static constexpr float kSpeed = 14.0f;

    Ref<Character> character;
    Ref<GameObject> truck;
    Ref<BonusWorkerStackerID> workerStackerID;
    Ref<NavMeshAgent> navMeshAgent;
    int moveState = 1;
    bool canMove = false;
    /// Released (MoveVehicle) when the worker starts.
    bool moveAtStart = false;

    void FindNewDestination();
    /// Releases the worker 1 s later.
    void MoveVehicle();
    int TruckID() const { return truckID_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void HeadForSmasher();
    int truckID_ = 0;
};

}  // namespace wl
