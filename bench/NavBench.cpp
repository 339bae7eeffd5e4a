// Crowd update cost: 10 agents walking between targets on a 40 x 40 lot with obstacles, against
// the step of an empty physics world measured in the same run.

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

using namespace wl;

constexpr float kStep = 1.0f / 60.0f;

void BM_EmptyWorldStep(benchmark::State& state) {
    Log::SetQuiet(true);
    World world;
    Physics& physics = world.EmplaceModule<Physics>();
    for (auto _ : state) physics.OnPhysics(world, kStep);
}
BENCHMARK(BM_EmptyWorldStep);

void Block(World& world, glm::vec3 position, glm::vec3 size) {
    GameObject& object = world.CreateObject("Obstacle");
    object.transform().SetPosition(position);
    object.AddComponent<Collider>(ColliderDef{.size = size, .navigationGeometry = true});
}

void BM_CrowdOfTenUpdate(benchmark::State& state) {
    Log::SetQuiet(true);
    World world;
    world.EmplaceModule<Physics>();
    Navigation& navigation = world.EmplaceModule<Navigation>();
    world.scenes().Register("Lot", [](World& w) {
        Block(w, {0, -0.5f, 0}, {40, 1, 40});
        for (int i = 0; i < 6; ++i) Block(w, {-12.0f + i * 5, 1, (i % 2) * 8.0f - 4}, {2, 2, 6});
        for (int i = 0; i < 10; ++i) {
            GameObject& worker = w.CreateObject("Worker");
            worker.transform().SetPosition({-16, 0, -10.0f + i * 2});
            worker.AddComponent<NavMeshAgent>().speed = 6;
        }
    });
    world.LoadScene("Lot");
    world.Tick(kStep);
    std::vector<NavMeshAgent*> agents = world.FindObjectsOfType<NavMeshAgent>();
    int turn = 0;
    auto retarget = [&] {
        for (size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent& agent = *agents[i];
            if (agent.remainingDistance() <= agent.stoppingDistance + 0.1f && agent.velocity() == glm::vec3(0)) {
                const float side = (++turn % 2) ? 16.0f : -16.0f;
                agent.SetDestination({side, 0, -10.0f + static_cast<float>((turn * 7 + i * 3) % 20)});
            }
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        retarget();
        state.ResumeTiming();
        navigation.OnPhysics(world, kStep);
    }
    state.counters["perAgent"] =
        benchmark::Counter(static_cast<double>(agents.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdOfTenUpdate)->Unit(benchmark::kMicrosecond);

// The navmesh of a level's ground (160 x 130 m around a 64 x 52 m fenced lot with a machine):
// over the whole ground, and over the fenced lot only. Run interleaved:
//   build/bench/bench_NavBench --benchmark_filter=LevelNavMesh --benchmark_enable_random_interleaving=true --benchmark_repetitions=5
void BM_LevelNavMeshBuild(benchmark::State& state) {
    const bool fenced = state.range(0) != 0;
    Log::SetQuiet(true);
    World world;
    world.EmplaceModule<Physics>();
    Block(world, {0, -0.5f, -45}, {160, 1, 130});
    for (const auto& [center, size] : {std::pair{glm::vec2(0, -21.5f), glm::vec2(66, 1)}, std::pair{glm::vec2(0, -74.5f), glm::vec2(66, 1)},
                                       std::pair{glm::vec2(-32.5f, -48), glm::vec2(1, 52)}, std::pair{glm::vec2(32.5f, -48), glm::vec2(1, 52)}}) {
        Block(world, {center.x, 0.8f, center.y}, {size.x, 1.6f, size.y});
    }
    Block(world, {16, 3.25f, -27}, {7, 6.5f, 6});
    NavGeometry geometry = CollectNavGeometry(world);
    if (fenced) geometry.area = std::pair{glm::vec2(-34, -76), glm::vec2(34, -20)};
    const NavigationSettings settings;
    for (auto _ : state) benchmark::DoNotOptimize(BuildNavMesh(geometry, settings));
}
BENCHMARK(BM_LevelNavMeshBuild)->ArgName("fenced")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
