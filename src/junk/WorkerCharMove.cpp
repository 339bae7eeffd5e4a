/*
 * Sends the worker to the truck and then hands over to the hiring spot. SetFollow gives the agent
 * its destination and raises the flag; Update polls the agent while the flag is up, and on arrival
 * puts back the pose recorded in Awake and calls the spot.
 */
#include "junk/WorkerCharMove.h"

#include "junk/WorkerTrigger.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"

namespace wl {

void WorkerCharMove::Awake() {
    navMeshAgent = GetComponent<NavMeshAgent>();
    iniWorkerPos = transform().localPosition();
    iniWorkerRotation = transform().localEulerAngles();
}

void WorkerCharMove::Start() {
    if (Animator* character = _character.Get()) {
        character->SetBool("isRunning", false);
        character->SetBool("isVehicle", false);
    }
}

void WorkerCharMove::SetFollow(bool following) {
    if (!following) {
        _isFollowing = false;
        return;
    }
    // A worker that has not set off yet also has zero velocity, so arrival is not tested during
    // the first 0.5 s.
    waitTime = 0.5f;
    if (Animator* character = _character.Get()) character->SetBool("isRunning", true);
    if (NavMeshAgent* agent = navMeshAgent.Get(); agent && truckPos)
        agent->SetDestination(truckPos->transform().position());
    _isFollowing = true;
}

void WorkerCharMove::Update() {
    if (!_isFollowing) return;
    waitTime -= world().time().deltaTime();
    if (waitTime > 0) return;
    // Without an agent there is no walk: the worker is at the truck at once.
    if (const NavMeshAgent* agent = navMeshAgent.Get()) {
        const bool arrived = agent->remainingDistance() <= agent->stoppingDistance && agent->velocity() == glm::vec3(0);
        if (!arrived) return;
    }
    if (Animator* character = _character.Get()) character->SetBool("isRunning", false);
    // Lowered before the hand-over, so one SetFollow(true) leads to one swap.
    _isFollowing = false;
    transform().SetLocalPosition(iniWorkerPos);
    transform().SetLocalEulerAngles(iniWorkerRotation);
    if (WorkerTrigger* spot = workerTrigger.Get()) spot->HideTruckAndCharacter();
}

}  // namespace wl
