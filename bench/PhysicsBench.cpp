// Physics step cost, our wrapper beside raw Bullet on the same scene in the same run.
//
// The lot: N boxes settled asleep on the ground, 10 kinematic bodies circling above them and 20
// triggers on their way - the shape of a level: most junk asleep, a few things moving, pads and
// zones around. The raw version builds the same bodies straight in Bullet and parks sleepers the
// way the wrapper does (a sleeping dynamic body is re-added as static), so the difference is
// what the wrapper adds: syncing transforms, writing poses back, contact events. The wrapper
// answers trigger pairs with its own overlap test; a second raw version does the same (Bullet
// alone builds box-box manifolds for them), so the wrapper's own cost shows beside it.
//
// Run with random interleaving so both sides see the same machine load:
//   build/bench/bench_PhysicsBench --benchmark_enable_random_interleaving=true \
//       --benchmark_repetitions=5 --benchmark_format=json > physics.json
//   scripts/bench-compare physics.json
// The marginal cost of one settled body is (step(N) - step(0)) / N of each side.

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/ShapeSeparation.h"

#include <btBulletDynamicsCommon.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace wl;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMovers = 10;
constexpr int kTriggers = 20;
// Long enough for the boxes to fall asleep (Bullet wants two seconds at rest); a lot still
// awake after that says so in its "awake" counter.
constexpr int kSettleSteps = 150;
constexpr int kMostSettleSteps = 900;

int SideOf(int boxes) { return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(boxes)))); }
float ExtentOf(int boxes) { return static_cast<float>(SideOf(boxes)) * 2.0f + 20; }
glm::vec3 BoxPosition(int i, int side) {
    return {static_cast<float>(i % side - side / 2) * 2.0f, 0.5f, static_cast<float>(i / side - side / 2) * 2.0f};
}
glm::vec3 TriggerPosition(int i) {
    const float a = static_cast<float>(i) / kTriggers * 6.2831853f;
    return {std::cos(a) * 10, 5, std::sin(a) * 10};
}
glm::vec3 MoverPosition(float angle, int i) {
    const float a = angle + static_cast<float>(i) * 0.628f;
    return {std::cos(a) * 10, 5, std::sin(a) * 10};
}

struct Lot {
    std::unique_ptr<World> world;
    Physics* physics = nullptr;
    std::vector<GameObject*> movers;
    float angle = 0;

    explicit Lot(int boxes) {
        Log::SetQuiet(true);
        world = std::make_unique<World>();
        physics = &world->EmplaceModule<Physics>();
        const int side = SideOf(boxes);
        const float extent = ExtentOf(boxes);
        GameObject& ground = world->CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Collider>(ColliderDef{.size = {extent, 1, extent}});
        for (int i = 0; i < boxes; ++i) {
            GameObject& box = world->CreateObject("Car");
            box.tag = "Car";
            box.transform().SetPosition(BoxPosition(i, side));
            box.AddComponent<RigidBody>();
            box.AddComponent<Collider>(ColliderDef{.size = {1, 1, 1}});
        }
        for (int i = 0; i < kMovers; ++i) {
            GameObject& mover = world->CreateObject("Fork");
            mover.AddComponent<RigidBody>(RigidBodyDef{.isKinematic = true});
            mover.AddComponent<Collider>(ColliderDef{.size = {1, 0.5f, 2}});
            movers.push_back(&mover);
        }
        for (int i = 0; i < kTriggers; ++i) {
            GameObject& pad = world->CreateObject("Pad");
            pad.transform().SetPosition(TriggerPosition(i));
            pad.AddComponent<Collider>(ColliderDef{.size = {2, 2, 2}, .isTrigger = true});
        }
        for (int i = 0; i < kMostSettleSteps && (i < kSettleSteps || awakeCount() > 0); ++i) Step();
    }
    int awakeCount() const { return physics->awakeBodyCount(); }

    void Move() {
        angle += 0.02f;
        for (size_t i = 0; i < movers.size(); ++i) movers[i]->transform().SetPosition(MoverPosition(angle, static_cast<int>(i)));
    }
    void Step() {
        Move();
        physics->OnPhysics(*world, kStep);
    }
};

/// The same lot straight in Bullet.
using Filter = btBroadphaseProxy::CollisionFilterGroups;
constexpr int still = Filter::StaticFilter, body = Filter::DefaultFilter, mover = Filter::KinematicFilter,
              trigger = Filter::SensorTrigger, parked = Filter::CharacterFilter;

/// Raw Bullet answering trigger pairs with the physics module's own overlap test, as a program
/// written straight on Bullet could: what is left between it and ours is the wrapper itself.
struct SeparationDispatcher : btCollisionDispatcher {
    explicit SeparationDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
        setNearCallback(Near);
    }
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (a->hasContactResponse() && b->hasContactResponse()) return defaultNearCallback(pair, dispatcher, info);
        if (!dispatcher.needsCollision(a, b)) return;
        const auto distance = physics::ShapeSeparation(*a->getCollisionShape(), a->getWorldTransform(), *b->getCollisionShape(),
                                                       b->getWorldTransform(), 0.02f, 0.01f);
        if (distance && *distance <= 0.02f) ++static_cast<SeparationDispatcher&>(dispatcher).triggerHits;
    }
    long triggerHits = 0;
};

template <typename Dispatcher>
struct RawLot {
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> awake;
    std::vector<btRigidBody*> movers;
    float angle = 0;
    long touching = 0;

    explicit RawLot(int boxes) {
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        dynamics.getSolverInfo().m_splitImpulse = 1;
        dynamics.setForceUpdateAllAabbs(false);
        const int side = SideOf(boxes);
        const float extent = ExtentOf(boxes);
        // Filters as the game needs them: triggers hear movers and bodies (parked ones too), movers
        // push bodies, nothing at rest pairs with anything else at rest.
        Add(Box({extent * 0.5f, 0.5f, extent * 0.5f}), {0, -0.5f, 0}, 0, 0, still, body | mover);
        for (int i = 0; i < boxes; ++i) {
            awake.push_back(Add(Box({0.5f, 0.5f, 0.5f}), BoxPosition(i, side), 1, 0, body, Filter::AllFilter));
        }
        for (int i = 0; i < kMovers; ++i) {
            btRigidBody* added = Add(Box({0.5f, 0.25f, 1}), MoverPosition(0, i), 0, btCollisionObject::CF_KINEMATIC_OBJECT, mover,
                                     still | body | trigger | parked);
            added->setActivationState(DISABLE_DEACTIVATION);
            movers.push_back(added);
        }
        for (int i = 0; i < kTriggers; ++i) {
            Add(Box({1, 1, 1}), TriggerPosition(i), 0, btCollisionObject::CF_NO_CONTACT_RESPONSE, trigger, body | mover | parked);
        }
        for (int i = 0; i < kMostSettleSteps && (i < kSettleSteps || awakeCount() > 0); ++i) Step();
    }
    int awakeCount() const { return static_cast<int>(awake.size()); }
    ~RawLot() {
        for (auto& body : bodies) dynamics.removeRigidBody(body.get());
    }

    btCollisionShape* Box(glm::vec3 half) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
        return shapes.back().get();
    }
    btRigidBody* Add(btCollisionShape* shape, glm::vec3 at, float mass, int flags, int group, int mask) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z))));
        bodies.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, motions.back().get(), shape, inertia)));
        btRigidBody* body = bodies.back().get();
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        dynamics.addRigidBody(body, group, mask);
        return body;
    }

    void Step() {
        angle += 0.02f;
        for (size_t i = 0; i < movers.size(); ++i) {
            const glm::vec3 p = MoverPosition(angle, static_cast<int>(i));
            movers[i]->getMotionState()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        dynamics.stepSimulation(kStep, 0);
        // Look at the touching pairs, as a game would for its events.
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) touching += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
        // Park sleepers: static in Bullet's eyes, out of the per-step work.
        for (size_t i = awake.size(); i-- > 0;) {
            btRigidBody* body = awake[i];
            if (body->isActive()) continue;
            dynamics.removeRigidBody(body);
            body->setMassProps(0, btVector3(0, 0, 0));
            dynamics.addRigidBody(body, parked, mover | trigger);
            body->setActivationState(ISLAND_SLEEPING);
            awake[i] = awake.back();
            awake.pop_back();
        }
    }
};

template <typename Scene>
void RunLot(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    Scene lot(boxes);
    for (auto _ : state) lot.Step();
    state.counters["boxes"] = boxes;
    state.counters["awake"] = lot.awakeCount();
}

void BM_LotStep(benchmark::State& state) { RunLot<Lot>(state); }
void BM_RawBulletLotStep(benchmark::State& state) { RunLot<RawLot<btCollisionDispatcher>>(state); }
void BM_RawSeparationLotStep(benchmark::State& state) { RunLot<RawLot<SeparationDispatcher>>(state); }
BENCHMARK(BM_LotStep)->Arg(0)->Arg(300)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBulletLotStep)->Arg(0)->Arg(300)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSeparationLotStep)->Arg(0)->Arg(300)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_EmptyWorldStep(benchmark::State& state) {
    Log::SetQuiet(true);
    World world;
    Physics& physics = world.EmplaceModule<Physics>();
    for (auto _ : state) physics.OnPhysics(world, kStep);
}
BENCHMARK(BM_EmptyWorldStep);

}  // namespace

BENCHMARK_MAIN();
