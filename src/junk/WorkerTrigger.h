#pragma once
// WorkerTrigger: a hiring spot: a parked truck and a standing worker, offered to the player. The
// first worker of a level is free; later ones come for a rewarded video, at most workerCountMax
// per spot.
//
// Every frame while nothing is offered (workerStatus 0) and the spot has hires left: waitTime
// counts down; a worker is offered (status 1, truck and worker shown, waitTime 5) when a video is
// ready and waitTime is below 0, or when no video is ready and nobody has been hired in this
// level yet. The player ("MainCharacter") walking in while one is offered raises
// ActionTriggerWorkerEnters and opens the hire popup (UIGetWorker); walking out raises
// ActionTriggerWorkerExit, which closes it. A rewarded ActionRewardedEnded while the popup is open
// hires: the worker runs to the truck (status 2, WorkerCharMove), then HideTruckAndCharacter
// swaps the parked truck for a working one, and the next offer comes 5 s later.
//
// A spot belongs to the lot from the level the scene gives (fromLevel): before it, the spot takes
// itself out of the scene at start.
//
// Scene-given: truck (the parked display truck, where the working truck appears), worker (the
// standing worker), workerCharMove (on it), workerVehicleArea (given to the trucks spawned here),
// workerCountMax, waitTime (the first offer's delay), fromLevel, and a trigger Collider on the
// same object.

#include "core/PlayerZone.h"
#include "platform/core/Ref.h"

namespace wl {

class GameObject;
class WorkerCharMove;
class WorkerVehicleArea;

class WorkerTrigger : public PlayerZone {
public:
    Ref<GameObject> truck;
    Ref<GameObject> worker;
    Ref<WorkerCharMove> workerCharMove;
    Ref<WorkerVehicleArea> workerVehicleArea;
    /// 0 nothing offered, 1 offered, 2 hired and walking to the truck.
    int workerStatus = 0;
    float waitTime = 0;
    int workerCount = 0;
    int workerCountMax = 5;
    /// The hire popup is open for this spot.
    bool isWaitingResponse = false;
    /// The first level the spot offers workers at.
    int fromLevel = 1;

    /// Ends a hire: parked truck and worker hidden, a working truck spawned in the truck's place.
    void HideTruckAndCharacter();

    // Bus handlers.
    void OnRewardedEnded(bool isRewarded);
    void OnTriggerWorkerExit() { isWaitingResponse = false; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void OnPlayerEnter() override;
    void OnPlayerExit() override;

private:
    void ShowParked(bool shown);
    bool subscribed_ = false;
};

}  // namespace wl
