// Crowd update cost: 10 agents walking between targets on a 40 x 40 lot with obstacles, through
// our Navigation module and straight through DetourCrowd on the same navmesh with the same agent
// settings, in the same run:
//   build/bench/bench_NavBench --benchmark_filter=CrowdOfTen --benchmark_enable_random_interleaving=true \
//       --benchmark_repetitions=7
// and two agents walking apart, most steps with nobody near (as a level's forklifts):
//   build/bench/bench_NavBench --benchmark_filter='CrowdWithStanding/standing:0|CrowdOfTwo' \
//       --benchmark_enable_random_interleaving=true --benchmark_repetitions=7

#include "platform/core/Log.h"
#include "platform/core/Rotations.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

namespace {

using namespace wl;

// Measures navigation work on scenes made of box colliders, which Block marks as navigation
// geometry so a navmesh can be built from them. The two crowd benchmarks share CrowdLot,
// CrowdStart and CrowdTarget, so both walk the same ground and draw targets from the same formula.
// Each of their iterations hands out new targets with the timer paused, then times one step of
// 1/60 s. The remaining benchmarks time a physics step of an empty world and repeated navmesh
// builds from geometry collected once.
constexpr float kStep = 1.0f / 60.0f;

void BM_EmptyWorldStep(benchmark::State& state) {
    Log::SetQuiet(true);
    World world;
    Physics& physics = world.EmplaceModule<Physics>();
    for (auto _ : state) physics.OnPhysics(world, kStep);
}
BENCHMARK(BM_EmptyWorldStep);

// Position is the box's centre and size its full extent, so a box stands on y = 0 when its centre
// is at half its height. Callers emplace Physics before adding any block.
void Block(World& world, glm::vec3 position, glm::vec3 size) {
    GameObject& object = world.CreateObject("Obstacle");
    object.transform().SetPosition(position);
    object.AddComponent<Collider>(ColliderDef{.size = size, .navigationGeometry = true});
}

// The slab's top lies at y = 0. The six obstacles stand at x = -12, -7, -2, 3, 8 and 13,
// alternating between z = -4 and z = 4, which leaves 3 m between neighbours in x and makes agents
// crossing the lot weave.
void CrowdLot(World& w) {
    Block(w, {0, -0.5f, 0}, {40, 1, 40});
    for (int i = 0; i < 6; ++i) Block(w, {-12.0f + i * 5, 1, (i % 2) * 8.0f - 4}, {2, 2, 6});
}

glm::vec3 CrowdStart(int i) { return {-16, 0, -10.0f + static_cast<float>(i) * 2}; }
// Odd turns give the +16 side and even turns the -16 side, with z from -10 to 9. Turn 1 for agent
// 0 gives 7 % 20, so (16, 0, -3); turn 2 for agent 1 gives 17, so (-16, 0, 7).
glm::vec3 CrowdTarget(int turn, size_t i) {
    const float side = (turn % 2) ? 16.0f : -16.0f;
    return {side, 0, -10.0f + static_cast<float>((turn * 7 + static_cast<int>(i) * 3) % 20)};
}

void BM_CrowdOfTenUpdate(benchmark::State& state) {
    Log::SetQuiet(true);
    World world;
    world.EmplaceModule<Physics>();
    Navigation& navigation = world.EmplaceModule<Navigation>();
    world.scenes().Register("Lot", [](World& w) {
        CrowdLot(w);
        for (int i = 0; i < 10; ++i) {
            GameObject& worker = w.CreateObject("Worker");
            worker.transform().SetPosition(CrowdStart(i));
            // Must equal maxSpeed in the raw benchmark, or the two crowds walk differently and
            // their times no longer compare.
            worker.AddComponent<NavMeshAgent>().speed = 6;
        }
    });
    world.LoadScene("Lot");
    world.Tick(kStep);
    std::vector<NavMeshAgent*> agents = world.FindObjectsOfType<NavMeshAgent>();
    int turn = 0;
    // The turn counter is shared by all agents, so a target depends on the order in which they
    // arrive. An agent that is close but still moving is left alone until its velocity is exactly
    // zero.
    auto retarget = [&] {
        for (size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent& agent = *agents[i];
            if (agent.remainingDistance() <= agent.stoppingDistance + 0.1f && agent.velocity() == glm::vec3(0)) {
                agent.SetDestination(CrowdTarget(++turn, i));
            }
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        retarget();
        state.ResumeTiming();
        // Stepping the module directly, not through world.Tick, keeps the rest of the frame out of
        // the figure.
        navigation.OnPhysics(world, kStep);
    }
    // The two flags together give time per iteration divided by the agents: 20 us an iteration
    // with 10 agents reads as 2 us.
    state.counters["perAgent"] =
        benchmark::Counter(static_cast<double>(agents.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdOfTenUpdate)->Unit(benchmark::kMicrosecond);

// A level's crowd: two agents walking between targets and `standing` more waiting at spots of
// their own out of the walkers' way (workers at their hiring spots), through the Navigation
// module. The marginal cost of one standing agent beside that of a walker, in the same run:
//   build/bench/bench_NavBench --benchmark_filter=CrowdWithStanding --benchmark_enable_random_interleaving=true \
//       --benchmark_repetitions=7
void BM_CrowdWithStanding(benchmark::State& state) {
    Log::SetQuiet(true);
    World world;
    world.EmplaceModule<Physics>();
    Navigation& navigation = world.EmplaceModule<Navigation>();
    const int standing = static_cast<int>(state.range(0));
    world.scenes().Register("Lot", [standing](World& w) {
        CrowdLot(w);
        for (int i = 0; i < 2 + standing; ++i) {
            GameObject& worker = w.CreateObject(i < 2 ? "Walker" : "Standing");
            worker.transform().SetPosition(i < 2 ? CrowdStart(i * 5) : glm::vec3(-31.0f + static_cast<float>(i) * 8, 0, 18));
            worker.AddComponent<NavMeshAgent>().speed = 6;
        }
    });
    world.LoadScene("Lot");
    world.Tick(kStep);
    std::vector<NavMeshAgent*> walkers;
    for (NavMeshAgent* agent : world.FindObjectsOfType<NavMeshAgent>()) {
        if (agent->gameObject().name == "Walker") walkers.push_back(agent);
    }
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < walkers.size(); ++i) {
            NavMeshAgent& agent = *walkers[i];
            if (agent.remainingDistance() <= agent.stoppingDistance + 0.1f && agent.velocity() == glm::vec3(0)) {
                agent.SetDestination(CrowdTarget(++turn, i * 5));
            }
        }
        state.ResumeTiming();
        navigation.OnPhysics(world, kStep);
    }
}
BENCHMARK(BM_CrowdWithStanding)->ArgName("standing")->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

// The same crowds straight through DetourCrowd: the agents' settings and the avoidance as the
// Navigation module sets them, every agent avoiding every step, room for as many agents as the
// module's crowd starts with; after each update what a game needs of an agent is worked out the
// same way: the distance left along its corners, arrival (close enough, or held off near the
// goal), its position and its heading turned toward where it walks. `agentCount` agents start and
// aim as the module's benches' do: ten side by side (CrowdOfTen), or two 10 m apart
// (CrowdWithStanding/standing:0).
void RawDetourCrowd(benchmark::State& state, int agentCount) {
    Log::SetQuiet(true);
    World world;
    world.EmplaceModule<Physics>();
    CrowdLot(world);
    const NavigationSettings settings;
    const NavMeshPtr mesh = BuildNavMesh(CollectNavGeometry(world), settings);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtCrowd* crowd = dtAllocCrowd();
    query->init(mesh.get(), 4096);
    crowd->init(32, std::max(settings.agentRadius * 4, 3.0f), mesh.get());
    dtObstacleAvoidanceParams avoidance;
    std::memcpy(&avoidance, crowd->getObstacleAvoidanceParams(0), sizeof(avoidance));
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    params.height = 2;
    params.maxSpeed = 6;
    params.maxAcceleration = 8;
    params.collisionQueryRange = params.radius * 12;
    params.pathOptimizationRange = params.radius * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    const int spacing = 10 / agentCount;
    std::vector<int> agents;
    for (int i = 0; i < agentCount; ++i) {
        const glm::vec3 start = CrowdStart(i * spacing);
        agents.push_back(crowd->addAgent(&start.x, &params));
    }
    struct Walker {
        bool walking = false;
        float closest = 0;
        float stuck = 0;
        glm::vec3 position{0};
        glm::quat heading{1, 0, 0, 0};
    };
    std::vector<Walker> walkers(agents.size());
    const dtQueryFilter filter;
    const float extents[3] = {2, 4, 2};
    int turn = 0;
    auto retarget = [&] {
        for (size_t i = 0; i < agents.size(); ++i) {
            Walker& walker = walkers[i];
            if (walker.walking) continue;
            const glm::vec3 target = CrowdTarget(++turn, i * static_cast<size_t>(spacing));
            dtPolyRef ref = 0;
            float nearest[3];
            query->findNearestPoly(&target.x, extents, &filter, &ref, nearest);
            if (!ref || !crowd->requestMoveTarget(agents[i], ref, nearest)) continue;
            walker.walking = true;
            walker.closest = std::numeric_limits<float>::infinity();
            walker.stuck = 0;
        }
    };
    auto stop = [&](size_t i) {
        crowd->resetMoveTarget(agents[i]);
        dtCrowdAgent* agent = crowd->getEditableAgent(agents[i]);
        dtVset(agent->vel, 0, 0, 0);
        dtVset(agent->nvel, 0, 0, 0);
        dtVset(agent->dvel, 0, 0, 0);
        walkers[i].walking = false;
    };
    auto turnTowards = [](glm::quat from, glm::quat to, float maxDegrees) {
        float cosine = glm::dot(from, to);
        if (cosine < 0) {
            to = -to;
            cosine = -cosine;
        }
        const float angle = glm::degrees(2.0f * std::acos(std::min(cosine, 1.0f)));
        return angle <= maxDegrees || angle < 1e-3f ? to : Slerp(from, to, maxDegrees / angle);
    };
    for (auto _ : state) {
        state.PauseTiming();
        retarget();
        state.ResumeTiming();
        crowd->update(kStep, nullptr);
        for (size_t i = 0; i < agents.size(); ++i) {
            const dtCrowdAgent& agent = *crowd->getAgent(agents[i]);
            Walker& walker = walkers[i];
            if (walker.walking && agent.targetState == DT_CROWDAGENT_TARGET_VALID) {
                float left = 0;
                const float* previous = agent.npos;
                for (int c = 0; c < agent.ncorners; ++c) {
                    left += dtVdist(previous, &agent.cornerVerts[c * 3]);
                    previous = &agent.cornerVerts[c * 3];
                }
                if (agent.ncorners == 0 || !(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END)) {
                    left += dtVdist(previous, agent.corridor.getTarget());
                }
                walker.stuck = left < walker.closest - 0.01f ? 0.0f : walker.stuck + kStep;
                walker.closest = std::min(walker.closest, left);
                if (left <= 0.1f || (walker.stuck > 0.5f && left <= 1.0f)) stop(i);
            }
            walker.position = {agent.npos[0], agent.npos[1], agent.npos[2]};
            const glm::vec3 heading(agent.vel[0], 0, agent.vel[2]);
            if (walker.walking && glm::length(heading) > 0.05f) {
                walker.heading = turnTowards(walker.heading, LookRotation(heading), 120 * kStep);
            }
        }
        benchmark::DoNotOptimize(walkers.data());
    }
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
}
void BM_RawDetourCrowdOfTenUpdate(benchmark::State& state) { RawDetourCrowd(state, 10); }
BENCHMARK(BM_RawDetourCrowdOfTenUpdate)->Unit(benchmark::kMicrosecond);
void BM_RawDetourCrowdOfTwoUpdate(benchmark::State& state) { RawDetourCrowd(state, 2); }
BENCHMARK(BM_RawDetourCrowdOfTwoUpdate)->Unit(benchmark::kMicrosecond);

// A level's ground (160 x 130 m around a 64 x 52 m fenced lot, four walls, a machine) as the
// navmesh builder is fed it.
NavGeometry LevelGround() {
    Log::SetQuiet(true);
    World world;
    world.EmplaceModule<Physics>();
    Block(world, {0, -0.5f, -45}, {160, 1, 130});
    for (const auto& [center, size] : {std::pair{glm::vec2(0, -21.5f), glm::vec2(66, 1)}, std::pair{glm::vec2(0, -74.5f), glm::vec2(66, 1)},
                                       std::pair{glm::vec2(-32.5f, -48), glm::vec2(1, 52)}, std::pair{glm::vec2(32.5f, -48), glm::vec2(1, 52)}}) {
        Block(world, {center.x, 0.8f, center.y}, {size.x, 1.6f, size.y});
    }
    Block(world, {16, 3.25f, -27}, {7, 6.5f, 6});
    return CollectNavGeometry(world);
}

// The navmesh of a level's ground (160 x 130 m around a 64 x 52 m fenced lot with a machine):
// over the whole ground, and over the fenced lot only. Run interleaved:
//   build/bench/bench_NavBench --benchmark_filter=LevelNavMesh --benchmark_enable_random_interleaving=true --benchmark_repetitions=5
void BM_LevelNavMeshBuild(benchmark::State& state) {
    const bool fenced = state.range(0) != 0;
    NavGeometry geometry = LevelGround();
    if (fenced) geometry.area = std::pair{glm::vec2(-34, -76), glm::vec2(34, -20)};
    const NavigationSettings settings;
    for (auto _ : state) benchmark::DoNotOptimize(BuildNavMesh(geometry, settings));
}
BENCHMARK(BM_LevelNavMeshBuild)->ArgName("fenced")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The fenced level's navmesh as a later run gets it: read from the disk cache, checked in full and
// handed to Detour, beside building it. Run interleaved:
//   build/bench/bench_NavBench --benchmark_filter=LevelNavMeshFenced --benchmark_enable_random_interleaving=true --benchmark_repetitions=5
void BM_LevelNavMeshFenced(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    NavGeometry geometry = LevelGround();
    geometry.area = std::pair{glm::vec2(-34, -76), glm::vec2(34, -20)};
    const NavigationSettings settings;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "wrecklot-navbench-cache";
    NavMeshCache cache(folder);
    const uint64_t key = geometry.Hash(settings);
    cache.Store(key, BuildNavMeshData(geometry, settings));
    for (auto _ : state) {
        if (cached) {
            benchmark::DoNotOptimize(LoadNavMesh(cache.Load(key)));
        } else {
            benchmark::DoNotOptimize(BuildNavMesh(geometry, settings));
        }
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_LevelNavMeshFenced)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
