#pragma once
// DynamicsWorld: Bullet's discrete dynamics world, minus its walks over every object. Bullet
// visits each object of the world every step to save kinematic motion and to refresh bounds,
// and each non-static body in half a dozen more passes (gravity, motion, hit fractions, sleep),
// though most of those only act on dynamic bodies; a level is mostly statics, parked wrecks and
// their sleeping kinematic pick-up volumes. These passes visit the bodies they can act on, in
// Bullet's own order, and leave a kinematic body that stood still alone. The steps come out
// exactly as Bullet's would (replays compare them; DynamicsWorldTest steps both side by side).
// Internal to src/platform/physics.

#include "platform/physics/IslandManager.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace wl::physics {

struct BodyMotion;

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration);

    /// A static object kept awake (a new zone meeting the sleepers around it) until `false`:
    /// every other awake object is a non-static body.
    void SetAwakeStatic(btCollisionObject& object, bool awake);
    void removeRigidBody(btRigidBody* body) override;
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;

protected:
    void saveKinematicState(btScalar timeStep) override;
    void updateAabbs() override;
    void calculateSimulationIslands() override;
    void updateActivationState(btScalar timeStep) override;
    void applyGravity() override;
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;
    void synchronizeMotionStates() override;

private:
    /// The non-static bodies that are neither static nor kinematic, in Bullet's order of them.
    std::vector<btRigidBody*>& Dynamic();
    static void SaveKinematicState(btRigidBody& body, BodyMotion& motion, btScalar timeStep);

    IslandManager* islands_;  // Bullet's island manager's place, owned by Bullet's world
    std::vector<btRigidBody*> dynamic_;
    bool dynamicChanged_ = true;  // a body came or went since dynamic_ was made
    std::vector<btCollisionObject*> awakeStatics_;
    std::vector<btCollisionObject*> updating_;
};

}  // namespace wl::physics
