#pragma once
// WorkerTruck: a hired worker driving a small forklift over the navmesh with no player input.
// It takes the next truck id at creation (its fork and stack answer only to it) and, every frame:
//   speed = the workers' speed (the game controller's worker tables);
//   a full stack sends it to the smasher's unloading zone (moveState 10);
//   on arrival: roaming (1) picks a new target, at the smasher (10) it unloads (11);
//   unloading done (stack empty): a new target, roaming again.
// Targets are random junk vehicles of its area; with the area empty it trails the player while
// its stack is empty and takes what it carries to the smasher. It picks up whatever its fork
// touches on the way. A fresh agent counts as arrived, so it picks its first target at once.
//
// moveState: 1 roaming, 10 heading for the smasher, 11 unloading there.
//
// Scene-given: character (the driver's animation), truck (the body), workerStackerID (on the
// fork), a NavMeshAgent on the same object; the spawning spot sets the area.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace wl {

class Animator;
class GameObject;
class NavMeshAgent;
class WorkerStackerID;
class WorkerVehicleArea;

class WorkerTruck : public Component {
public:
    Ref<WorkerVehicleArea> workerVehicleArea;
    Ref<Animator> character;
    /// The driver's object, seated at kDriverSeat.
    Ref<GameObject> driver;
    Ref<GameObject> truck;
    Ref<WorkerStackerID> workerStackerID;
    Ref<NavMeshAgent> navMeshAgent;
    int moveState = 1;

    static constexpr glm::vec3 kDriverSeat{0, -0.531f, 0.352f};

    void FindNewDestination();
    void SetWorkerVehicleArea(WorkerVehicleArea& area) { workerVehicleArea = &area; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool Arrived() const;
    void GoUnload();
    int Stacked() const;
    bool StackFull() const;
};

}  // namespace wl
