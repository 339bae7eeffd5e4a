/*
 * Runs the offer and hire cycle of one worker spot as a small state machine held in workerStatus.
 * Update makes the offer, the player zone callbacks mark whether this spot awaits an answer, and
 * the rewarded event turns that answer into a hire. HideTruckAndCharacter closes the cycle by
 * spawning the working truck and putting the status back to 0.
 */
#include "junk/WorkerTrigger.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "core/Res.h"
#include "junk/WorkerCharMove.h"
#include "junk/WorkerTruck.h"
#include "junk/WorkerVehicleArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace wl {
namespace {

constexpr float kNextOffer = 5.0f;

bool VideoReady(World& world) {
    const AdvertPlayer* adverts = GameServices::Of(world).adverts.Get();
    return adverts && adverts->IsRewardedReady();
}

}  // namespace

void WorkerTrigger::Start() {
    ShowParked(false);
    if (const GameController* controller = GameController::Instance.Get(); controller && controller->level < fromLevel) {
        // Leaving before the subscriptions keeps subscribed_ false, so OnDestroy has nothing to
        // undo for a spot that took itself out.
        gameObject().SetActive(false);
        return;
    }
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionRewardedEnded.Subscribe<&WorkerTrigger::OnRewardedEnded>(this);
        hub->ActionTriggerWorkerExit.Subscribe<&WorkerTrigger::OnTriggerWorkerExit>(this);
        subscribed_ = true;
    }
}

void WorkerTrigger::OnDestroy() {
    EventsManager* hub = EventsManager::Instance.Get();
    if (!subscribed_ || !hub) return;
    hub->ActionRewardedEnded.Unsubscribe<&WorkerTrigger::OnRewardedEnded>(this);
    hub->ActionTriggerWorkerExit.Unsubscribe<&WorkerTrigger::OnTriggerWorkerExit>(this);
}

void WorkerTrigger::Update() {
    // The countdown stands still while an offer is up or a hired worker is walking, and once
    // workerCount has reached the maximum.
    if (workerStatus != 0 || workerCount >= workerCountMax) return;
    waitTime -= world().time().deltaTime();
    const GameController* controller = GameController::Instance.Get();
    const bool ready = VideoReady(world());
    const bool firstIsFree = controller && controller->hiredWorkers == 0;
    // The free offer ignores waitTime: with hiredWorkers 0 and no video ready it comes at once,
    // while a ready video makes even the first offer wait until the countdown drops below 0.
    if ((ready && waitTime < 0) || (!ready && firstIsFree)) {
        workerStatus = 1;
        waitTime = kNextOffer;
        ShowParked(true);
    }
}

void WorkerTrigger::OnPlayerEnter() {
    if (workerStatus != 1) return;
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnTriggerWorkerEnters();
    if (Res* res = Res::Instance.Get()) res->ShowUICanvasGetWorker();
    isWaitingResponse = true;
}

void WorkerTrigger::OnPlayerExit() {
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnTriggerWorkerExit();
    isWaitingResponse = false;
}

void WorkerTrigger::OnRewardedEnded(bool isRewarded) {
    // The event does not say which offer it belongs to, so a spot reacts only while its own flag
    // is set; clearing the flag first makes a repeated event grant nothing.
    if (!isWaitingResponse) return;
    isWaitingResponse = false;
    // The popup of an offer that is no longer up (a hire already under way) grants nothing more.
    if (!isRewarded || workerStatus != 1) return;
    ++workerCount;
    if (GameController* controller = GameController::Instance.Get()) controller->AddHiredWorkers();
    workerStatus = 2;
    if (WorkerCharMove* walker = workerCharMove.Get()) {
        walker->SetFollow(true);
    } else {
        HideTruckAndCharacter();  // nobody to walk: the truck starts at once
    }
}

void WorkerTrigger::HideTruckAndCharacter() {
    workerStatus = 0;
    ShowParked(false);
    waitTime = kNextOffer;
    // The parked truck is already hidden here, but its transform still gives the place and
    // rotation for the new one; without a parked truck the spot's own transform serves.
    const GameObject* parked = truck.Get();
    const Transform& place = parked ? parked->transform() : transform();
    Res* res = Res::Instance.Get();
    GameObject* spawned = res ? res->GetWorkerTruck(place.position(), place.rotation()) : nullptr;
    if (!spawned) return;
    WorkerVehicleArea* area = workerVehicleArea.Get();
    if (WorkerTruck* working = spawned->GetComponent<WorkerTruck>(); working && area)
        working->SetWorkerVehicleArea(*area);
}

void WorkerTrigger::ShowParked(bool shown) {
    if (GameObject* parked = truck.Get()) parked->SetActive(shown);
    if (GameObject* standing = worker.Get()) standing->SetActive(shown);
}

}  // namespace wl
