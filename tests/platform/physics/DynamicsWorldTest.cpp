#include "platform/physics/ColliderBody.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/PairDispatcher.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wl::physics {
namespace {

/// Bullet's own dispatcher, made the way ours is.
struct BulletDispatcher : btCollisionDispatcher {
    explicit BulletDispatcher(btCollisionConfiguration& configuration) : btCollisionDispatcher(&configuration) {}
};

struct OurDispatcher : PairDispatcher {
    explicit OurDispatcher(btCollisionConfiguration& configuration) : PairDispatcher(configuration, 0.02f, 0.01f) {}
};

/// One Bullet world and its parts, with bodies added and taken away as the scene goes.
template <typename WorldType, typename Dispatcher>
struct Scene {
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    WorldType dynamics{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;  // in the order made; a taken one stays here
    BodyMotion moverMotion;

    Scene() {
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        dynamics.getSolverInfo().m_splitImpulse = 1;
        dynamics.setForceUpdateAllAabbs(false);
    }
    ~Scene() {
        for (auto& body : bodies) {
            if (body->isInWorld()) dynamics.removeRigidBody(body.get());
        }
    }
    btRigidBody& Add(btVector3 half, btVector3 at, float mass, bool kinematic = false) {
        shapes.push_back(std::make_unique<btBoxShape>(half));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
        btMotionState* motion = &moverMotion;
        const btTransform place(btQuaternion(btVector3(0, 1, 0), 0.1f * static_cast<float>(bodies.size())), at);
        if (kinematic) {
            moverMotion.target = place;
        } else {
            motions.push_back(std::make_unique<btDefaultMotionState>(place));
            motion = motions.back().get();
        }
        bodies.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, motion, shapes.back().get(), inertia)));
        btRigidBody& body = *bodies.back();
        if (kinematic) {
            // As the physics module makes them: kinematic, no longer static.
            body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        dynamics.addRigidBody(&body);
        return body;
    }
};

/// What the scene does at a step, the same in both worlds.
template <typename WorldType, typename Dispatcher>
void Play(Scene<WorldType, Dispatcher>& scene, int step) {
    if (step == 0) {
        scene.Add({20, 0.5f, 20}, {0, -0.5f, 0}, 0);                  // ground
        for (int i = 0; i < 3; ++i) scene.Add({0.5f, 0.5f, 0.5f}, {0.1f * i, 0.5f + 1.01f * i, 0}, 1);  // a pile
        scene.Add({0.5f, 0.5f, 0.5f}, {6, 4, 0}, 1);                  // falls alone
        scene.Add({0.5f, 0.3f, 1}, {-4, 0.6f, 0}, 0, true);           // the mover, standing until it drives
    }
    if (step == 60) scene.Add({1, 1, 1}, {-8, 1, 5}, 0);                                   // a static appears
    if (step == 90) scene.dynamics.removeRigidBody(scene.bodies[4].get());                 // the lone box goes
    if (step == 250) scene.Add({0.5f, 0.5f, 0.5f}, {0.2f, 5, 0}, 1);                       // dropped onto the pile
    if (step >= 200 && step < 300) {
        btRigidBody& mover = *scene.bodies[5];
        scene.moverMotion.target.setOrigin(scene.moverMotion.target.getOrigin() + btVector3(0.05f, 0, 0));
        mover.activate(true);
    }
}

// Our world and dispatcher skip Bullet's walks over objects and pairs that cannot change
// (sleepers, statics): every step must still come out as Bullet's own, bit for bit, through
// sleeping, waking, pushing and bodies coming and going, or replays and seeds would drift.
TEST(DynamicsWorldTest, StepsExactlyAsBulletsOwnWorld) {
    Scene<btDiscreteDynamicsWorld, BulletDispatcher> bullet;
    Scene<DynamicsWorld, OurDispatcher> ours;
    bool pileSlept = false, moverSlept = false;
    for (int step = 0; step < 450; ++step) {
        Play(bullet, step);
        Play(ours, step);
        bullet.dynamics.stepSimulation(1.0f / 60, 0);
        ours.dynamics.stepSimulation(1.0f / 60, 0);
        ASSERT_EQ(bullet.dispatcher.getNumManifolds(), ours.dispatcher.getNumManifolds()) << "step " << step;
        for (size_t i = 0; i < bullet.bodies.size(); ++i) {
            const btRigidBody& a = *bullet.bodies[i];
            const btRigidBody& b = *ours.bodies[i];
            const std::string where = "step " + std::to_string(step) + ", body " + std::to_string(i);
            ASSERT_EQ(a.getActivationState(), b.getActivationState()) << where;
            ASSERT_TRUE(a.getWorldTransform().getOrigin() == b.getWorldTransform().getOrigin()) << where;
            ASSERT_TRUE(a.getWorldTransform().getBasis() == b.getWorldTransform().getBasis()) << where;
            ASSERT_TRUE(a.getLinearVelocity() == b.getLinearVelocity()) << where;
            ASSERT_EQ(a.getIslandTag(), b.getIslandTag()) << where;
        }
        pileSlept = pileSlept || (step < 200 && bullet.bodies[1]->getActivationState() == ISLAND_SLEEPING);
        moverSlept = moverSlept || (step < 200 && bullet.bodies[5]->getActivationState() == ISLAND_SLEEPING);
    }
    // The scene did go through what it is for.
    EXPECT_TRUE(pileSlept);
    EXPECT_TRUE(moverSlept);
    EXPECT_TRUE(bullet.bodies[1]->isActive() || bullet.bodies[1]->getWorldTransform().getOrigin().x() > 0.5f) << "the mover pushed the pile";
}

}  // namespace
}  // namespace wl::physics
