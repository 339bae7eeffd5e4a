/*
 * Runs a worker as a small state machine from Update: the NavMeshAgent does the driving, and the
 * stacker reports how loaded the forks are. Awake finds the agent and hands the stacker the id by
 * which its forklift picks its own stacking events. Update does nothing until canMove is set;
 * after that, FindNewDestination and HeadForSmasher choose where the agent goes next.
 */
#include "bonus/BonusWorkerTruck.h"

#include "bonus/BonusPlayerController.h"
#include "bonus/BonusSetMapCars.h"
#include "bonus/BonusTriggerSmasher.h"
#include "bonus/BonusWorkerStackerID.h"
#include "core/GameServices.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshAgent.h"
#include "vehicles/Character.h"

namespace wl {
namespace {

const glm::vec3 kSeat{0.0f, -0.531f, 0.352f};

}  // namespace

void BonusWorkerTruck::Awake() {
    navMeshAgent = GetComponent<NavMeshAgent>();
    // The counter is raised before it is read, so from 0 the first worker gets 1.
    truckID_ = ++GameServices::Of(world()).lastBonusWorkerId;
    if (BonusWorkerStackerID* stacker = workerStackerID.Get()) stacker->SetID(truckID_);
}

void BonusWorkerTruck::Start() {
    GameServices::Of(world()).PlaySound(SoundEffect::Ride);
    if (GameObject* model = truck.Get()) model->SetActive(true);
    if (Character* driver = character.Get()) {
        driver->IsVehicle(true);
        driver->transform().SetLocalPosition(kSeat);
    }
    if (moveAtStart) MoveVehicle();
}

void BonusWorkerTruck::MoveVehicle() {
    Invoke(
        1.0f, [this] { canMove = true; }, "MoveVehicle");
}

void BonusWorkerTruck::HeadForSmasher() {
    moveState = 10;
    NavMeshAgent* agent = navMeshAgent.Get();
    if (BonusTriggerSmasher* zone = BonusTriggerSmasher::Instance.Get(); agent && zone)
        agent->SetDestination(zone->transform().position());
}

void BonusWorkerTruck::FindNewDestination() {
    NavMeshAgent* agent = navMeshAgent.Get();
    if (!agent) return;
    const BonusSetMapCars* lot = BonusSetMapCars::Instance.Get();
    // A missing lot and a returned zero vector are treated alike, as no vehicle to fetch.
    const glm::vec3 target = lot ? lot->GetRandomDestination() : glm::vec3(0.0f);
    if (target != glm::vec3(0.0f)) {
        agent->SetDestination(target);
        return;
    }
    const BonusWorkerStackerID* stacker = workerStackerID.Get();
    if (stacker && stacker->GetCantVehicles() > 0) {
        HeadForSmasher();
    } else if (const BonusPlayerController* player = BonusPlayerController::Instance.Get()) {
        agent->SetDestination(player->transform().position());
    }
}

void BonusWorkerTruck::Update() {
    if (const Input* input = Input::Of(world()); input && input->GetKeyDown(Key::A)) canMove = true;
    NavMeshAgent* agent = navMeshAgent.Get();
    BonusWorkerStackerID* stacker = workerStackerID.Get();
    if (!canMove || !agent || !stacker || !agent->isOnNavMesh()) return;
    agent->speed = kSpeed;
    // States 10 and 11 are left out so that a stack still full while unloading does not throw the
    // worker back from 11 to 10.
    if (stacker->GetIsFull() && moveState != 11 && moveState != 10) HeadForSmasher();
    // The velocity test keeps a worker still rolling within the stopping distance from counting as
    // arrived.
    const bool arrived = agent->remainingDistance() <= agent->stoppingDistance && agent->velocity() == glm::vec3(0.0f);
    if (arrived) {
        if (moveState == 1) {
            FindNewDestination();
        } else if (moveState == 10) {
            stacker->UnloadVehicLes();
            moveState = 11;
        }
    }
    // With the count at 0, FindNewDestination cannot take its smasher branch, so setting state 1
    // after it never overwrites a 10.
    if (moveState == 11 && stacker->GetCantVehicles() == 0) {
        FindNewDestination();
        moveState = 1;
    }
}

}  // namespace wl
