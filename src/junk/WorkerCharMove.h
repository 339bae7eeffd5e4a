#pragma once
// WorkerCharMove: the hiring spot's standing worker. Once hired it runs over the navmesh to the
// parked truck (SetFollow(true)); when it has arrived (after at least 0.5 s) it goes back to
// where it stood, hidden, and the spot swaps the parked truck for a working one
// (WorkerTrigger::HideTruckAndCharacter).
//
// Scene-given: truckPos (where the truck's seat is), workerTrigger, _character (the worker's
// animation, read through its "isRunning" and "isVehicle" switches) and a NavMeshAgent on the
// same object.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace wl {

class Animator;
class NavMeshAgent;
class GameObject;
class WorkerTrigger;

class WorkerCharMove : public Component {
public:
    Ref<GameObject> truckPos;
    Ref<WorkerTrigger> workerTrigger;
    Ref<Animator> _character;
    Ref<NavMeshAgent> navMeshAgent;
    bool _isFollowing = false;
    glm::vec3 iniWorkerPos{0};
    glm::vec3 iniWorkerRotation{0};
    float waitTime = 0;

    /// true: run to the truck; false: only stops following.
    void SetFollow(bool following);

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace wl
