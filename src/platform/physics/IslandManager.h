#pragma once
// IslandManager: Bullet's simulation island manager without its walks over every object. Before
// and after the union-find of each step Bullet visits every object of the world: a dynamic body
// gets its place in the union-find, every static or kinematic one the same marks (no island, no
// companion, a whole step to go) step after step. A level is mostly statics and parked wrecks, so
// once every object has had Bullet's own pass after the world last changed, only the dynamic
// bodies are visited: what each object holds afterwards is what Bullet's pass leaves there.
// Internal to src/platform/physics.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace wl::physics {

class IslandManager : public btSimulationIslandManager {
public:
    /// An object was added to or removed from the world: the next step takes Bullet's own pass.
    void WorldChanged() { changed_ = true; }
    /// A collision object that is not a rigid body joined the world: Bullet's passes from now on.
    void TakeBulletsPasses() { bulletsOnly_ = true; }

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

    /// Before each step's islands: the world's dynamic bodies (neither static nor kinematic).
    void Gather(const std::vector<btRigidBody*>& dynamic);

private:
    bool changed_ = true;
    bool bulletsOnly_ = false;
    bool shortPass_ = false;  // this step's update took the short pass: so does its store
    std::vector<btCollisionObject*> dynamic_;  // in the world's order: their union-find places
};

}  // namespace wl::physics
