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
//
// A worker held off its way (two trucks nose to nose in the lane between a machine and the
// fence, a heap's corner) would wait there for ever, with the wrecks on its forks still counted
// in the lot: after kHeldSeconds without getting nearer it backs off to one side for a moment,
// then heads for its goal again (the smasher with a load, else a fresh target).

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
    static constexpr float kHeldSeconds = 3.0f;
    static constexpr float kDetourSeconds = 1.5f;

    void FindNewDestination();
    void SetWorkerVehicleArea(WorkerVehicleArea& area) { workerVehicleArea = &area; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool Arrived() const;
    void GoUnload();
    void Head(glm::vec3 target);
    /// True while it backs off after being held; starts a detour when it has been held too long.
    bool Detouring(float dt);
    int Stacked() const;
    bool StackFull() const;

    float closest_ = 0;    // the least distance left seen since the goal was set
    float heldFor_ = 0;    // how long it has got no nearer
    float detourFor_ = 0;  // time left of backing off
};

}  // namespace wl
