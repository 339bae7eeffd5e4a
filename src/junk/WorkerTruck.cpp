/*
 * Drives a truck that gathers vehicles at random targets and carries them to the smasher's zone.
 * Update steps moveState: 1 gathers, 10 heads for the zone, 11 waits there until the stack is
 * empty, then back to 1. Trips go through Head, which also restarts the progress record that
 * Detouring uses to notice a truck that is held up. A detour leaves moveState alone, so the
 * interrupted trip can be taken up again afterwards.
 */
#include "junk/WorkerTruck.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "junk/TriggerSmasher.h"
#include "junk/WorkerStackerID.h"
#include "junk/WorkerVehicleArea.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"

#include <cmath>
#include <limits>

namespace wl {

void WorkerTruck::Awake() {
    navMeshAgent = GetComponent<NavMeshAgent>();
    WorkerFleet* fleet = GameServices::Of(world()).workers.Get();
    if (!fleet) Log::Warning("WorkerTruck: no hired fleet in the scene; the truck keeps id 0 and takes nothing");
    if (WorkerStackerID* stacker = workerStackerID.Get(); stacker && fleet) stacker->SetID(fleet->NextTruckID());
}

void WorkerTruck::Start() {
    GameServices::Of(world()).PlaySound(SoundEffect::Ride);
    if (GameObject* body = truck.Get()) body->SetActive(true);
    if (Animator* animation = character.Get()) animation->SetBool("isVehicle", true);
    if (GameObject* seat = driver.Get()) seat->transform().SetLocalPosition(kDriverSeat);
}

void WorkerTruck::Update() {
    NavMeshAgent* agent = navMeshAgent.Get();
    if (!agent) return;
    if (const GameController* controller = GameController::Instance.Get()) agent->speed = controller->GetWorkersSpeed();
    // Nothing below may run during a detour: in state 10, reaching the detour point would
    // otherwise count as reaching the smasher and start the unloading there.
    if (Detouring(world().time().deltaTime())) return;
    // Sent once: the drop-off does not move, and a destination set again every frame would hold
    // the agent from ever counting as arrived.
    if (StackFull() && moveState == 1) GoUnload();
    if (Arrived()) {
        if (moveState == 1) {
            FindNewDestination();
        } else if (moveState == 10) {
            if (WorkerStackerID* stacker = workerStackerID.Get()) stacker->UnloadVehicLes();
            moveState = 11;
        }
    }
    // The forklift empties its stack over time, so the truck stays in 11 until the count reads 0.
    if (moveState == 11 && Stacked() == 0) {
        FindNewDestination();
        moveState = 1;
    }
}

void WorkerTruck::FindNewDestination() {
    NavMeshAgent* agent = navMeshAgent.Get();
    if (!agent) return;
    WorkerVehicleArea* area = workerVehicleArea.Get();
    const glm::vec3 target = area ? area->GetRandomDestination() : glm::vec3(0);
    // The zero vector means no target, whether the area returned it or there is no area.
    if (target != glm::vec3(0)) {
        Head(target);
        return;
    }
    // The area is clear: unload what is left, else keep the player company.
    if (Stacked() > 0) {
        GoUnload();
    } else if (const Driver* player = GameServices::Of(world()).player.Get()) {
        // moveState stays as it is, so in state 1 each arrival near the player asks the area
        // again.
        Head(player->Position());
    }
}

void WorkerTruck::Head(glm::vec3 target) {
    if (NavMeshAgent* agent = navMeshAgent.Get()) agent->SetDestination(target);
    // Any finite distance is below infinity, so the first measurement of a new trip counts as
    // progress.
    closest_ = std::numeric_limits<float>::infinity();
    heldFor_ = 0;
}

bool WorkerTruck::Detouring(float dt) {
    NavMeshAgent* agent = navMeshAgent.Get();
    if (detourFor_ > 0) {
        if ((detourFor_ -= dt) > 0 && !Arrived()) return true;
        detourFor_ = 0;
        // Back on its way: the smasher with a load it was taking there, else a fresh target.
        if (moveState == 10) {
            GoUnload();
        } else {
            FindNewDestination();
        }
        return false;
    }
    // Unloading stands still on purpose, and an arrived agent is not held.
    if (moveState == 11 || !agent->hasPath()) {
        heldFor_ = 0;
        return false;
    }
    const float left = agent->remainingDistance();
    // Small gains add up because closest_ moves only on a full step: from 10, a reading of 9.8
    // changes nothing, 9.7 becomes the new closest.
    if (left < closest_ - 0.25f) {
        closest_ = left;
        heldFor_ = 0;
        return false;
    }
    if ((heldFor_ += dt) < kHeldSeconds) return false;
    const float angle = world().random().Float(0.0f, 6.2831853f);
    // A point 4 units away in a random horizontal direction, at the truck's own height; angle 0
    // gives x + 4.
    Head(transform().position() + glm::vec3(std::cos(angle), 0, std::sin(angle)) * 4.0f);
    detourFor_ = kDetourSeconds;
    return true;
}

void WorkerTruck::GoUnload() {
    moveState = 10;
    if (const TriggerSmasher* zone = TriggerSmasher::Instance.Get()) Head(zone->transform().position());
}

// Reads the agent unchecked, so callers must have made sure there is one, as Update does.
bool WorkerTruck::Arrived() const {
    const NavMeshAgent* agent = navMeshAgent.Get();
    return agent->remainingDistance() <= agent->stoppingDistance && agent->velocity() == glm::vec3(0);
}

int WorkerTruck::Stacked() const {
    const WorkerStackerID* stacker = workerStackerID.Get();
    return stacker ? stacker->GetCantVehicles() : 0;
}

bool WorkerTruck::StackFull() const {
    const WorkerStackerID* stacker = workerStackerID.Get();
    return stacker && stacker->GetIsFull();
}

}  // namespace wl
