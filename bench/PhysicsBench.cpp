// Physics step cost. The reference is the step of an empty world (Bullet's fixed overhead plus
// ours); the lot scenes add N sleeping boxes on the ground, 10 kinematic bodies circling above
// them and 20 triggers on their way, which is the shape of a level: most junk asleep, a few
// things moving, pads and zones around.

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace wl;

constexpr float kStep = 1.0f / 60.0f;

struct Lot {
    std::unique_ptr<World> world;
    Physics* physics = nullptr;
    std::vector<GameObject*> movers;
    float angle = 0;

    explicit Lot(int boxes) {
        Log::SetQuiet(true);
        world = std::make_unique<World>();
        physics = &world->EmplaceModule<Physics>();
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(boxes))));
        const float extent = side * 2.0f + 20;
        GameObject& ground = world->CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Collider>(ColliderDef{.size = {extent, 1, extent}});
        for (int i = 0; i < boxes; ++i) {
            GameObject& box = world->CreateObject("Car");
            box.tag = "Car";
            box.transform().SetPosition({(i % side - side / 2) * 2.0f, 0.5f, (i / side - side / 2) * 2.0f});
            box.AddComponent<RigidBody>();
            box.AddComponent<Collider>(ColliderDef{.size = {1, 1, 1}});
        }
        for (int i = 0; i < 10; ++i) {
            GameObject& mover = world->CreateObject("Fork");
            mover.AddComponent<RigidBody>(RigidBodyDef{.isKinematic = true});
            mover.AddComponent<Collider>(ColliderDef{.size = {1, 0.5f, 2}});
            movers.push_back(&mover);
        }
        for (int i = 0; i < 20; ++i) {
            GameObject& pad = world->CreateObject("Pad");
            const float a = static_cast<float>(i) / 20 * 6.2831853f;
            pad.transform().SetPosition({std::cos(a) * 10, 5, std::sin(a) * 10});
            pad.AddComponent<Collider>(ColliderDef{.size = {2, 2, 2}, .isTrigger = true});
        }
        Move();
        // Let the boxes settle and fall asleep.
        for (int i = 0; i < 150; ++i) physics->OnPhysics(*world, kStep);
    }

    // The movers circle through the triggers, above the sleeping boxes.
    void Move() {
        angle += 0.02f;
        for (size_t i = 0; i < movers.size(); ++i) {
            const float a = angle + static_cast<float>(i) * 0.628f;
            movers[i]->transform().SetPosition({std::cos(a) * 10, 5, std::sin(a) * 10});
        }
    }
};

void BM_EmptyWorldStep(benchmark::State& state) {
    Log::SetQuiet(true);
    World world;
    Physics& physics = world.EmplaceModule<Physics>();
    for (auto _ : state) physics.OnPhysics(world, kStep);
}
BENCHMARK(BM_EmptyWorldStep);

void BM_LotStep(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    Lot lot(boxes);
    for (auto _ : state) {
        lot.Move();
        lot.physics->OnPhysics(*lot.world, kStep);
    }
    state.counters["perBox"] = benchmark::Counter(static_cast<double>(boxes), benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_LotStep)->Arg(0)->Arg(300)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
