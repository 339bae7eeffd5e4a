/*
 * Drives walking agents through a real world with physics and navigation and checks where they end
 * up. The fixture loads a scene of ground, obstacles and one worker, runs a frame, and keeps that
 * worker's agent for the test. Tests then query the navmesh directly, or set destinations and step
 * frame by frame, reading position, velocity and path state after each step. That order matters:
 * the mesh and the agents are looked at after the first frame that follows a load, and progress is
 * made by running frames.
 */
#include "support/WorldFixture.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace wl {
namespace {

// A 40 x 40 lot; obstacles are added per test. Agents walk at 3.5 m/s.
class NavMeshAgentTest : public test::WorldFixture {
protected:
    // The pointer is taken once and used across scene loads, because the modules belong to the
    // world and not to a scene.
    NavMeshAgentTest() {
        world().EmplaceModule<Physics>();
        navigation = &world().EmplaceModule<Navigation>();
    }

    // `position` is the centre of the box and `size` its full extent: the ground at y = -0.5, 1 m
    // thick, has its top at y = 0. The navigationGeometry flag marks the box for the navmesh.
    static void Block(World& world, glm::vec3 position, glm::vec3 size) {
        GameObject& object = world.CreateObject("Obstacle");
        object.transform().SetPosition(position);
        object.AddComponent<Collider>(ColliderDef{.size = size, .navigationGeometry = true});
    }

    // Can be called again within a test: it registers "Lot" anew and refreshes `agent`, whose old
    // value belongs to the scene before. The obstacles function is captured by value because the
    // registered scene keeps it.
    void LoadLot(std::function<void(World&)> obstacles) {
        world().scenes().Register("Lot", [obstacles](World& w) {
            Block(w, {0, -0.5f, 0}, {40, 1, 40});
            obstacles(w);
            GameObject& worker = w.CreateObject("Worker");
            worker.transform().SetPosition({-8, 0, 0});
            worker.AddComponent<NavMeshAgent>();
        });
        world().LoadScene("Lot");
        RunFrames(1);
        // Looked up while the worker is the one agent in the scene; tests add others afterwards,
        // so there is no doubt which is found.
        agent = world().FindObjectOfType<NavMeshAgent>();
    }

    /// A second agent on the lot, beside the fixture's own.
    NavMeshAgent& AddAgent(const char* name, glm::vec3 position) {
        GameObject& other = world().CreateObject(name);
        other.transform().SetPosition(position);
        return other.AddComponent<NavMeshAgent>();
    }

    // Needs both a short remaining distance and a velocity of exactly zero, so an agent passing
    // close to its goal does not count. One that was never sent anywhere counts too, with zero for
    // both.
    bool Arrived() const { return agent->remainingDistance() <= agent->stoppingDistance + 0.1f && agent->velocity() == glm::vec3(0); }

    /// Runs until the agent has arrived (at most `seconds`), tracking how far from z = 0 it went.
    void WalkUntilArrived(double seconds) {
        // A frame is run before the first check. 15 seconds gives at most 900 frames, and running
        // out of them is not reported, so callers assert Arrived() themselves.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            RunFrames(1);
            widestZ = std::max(widestZ, std::abs(agent->transform().position().z));
            if (Arrived()) return;
        }
    }

    Navigation* navigation = nullptr;
    NavMeshAgent* agent = nullptr;
    // Largest |z| seen at the end of a frame; it only grows during a test.
    float widestZ = 0;
};

TEST_F(NavMeshAgentTest, WalksAroundAnObstacleToItsTargetAndCountsAsArrived) {
    // A wall across the straight line, from z = -6 to 6.
    LoadLot([](World& w) { Block(w, {0, 1, 0}, {2, 2, 12}); });
    ASSERT_TRUE(navigation->hasNavMesh());
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(agent->remainingDistance(), 0.0f) << "a fresh agent has arrived";
    EXPECT_EQ(agent->velocity(), glm::vec3(0));

    const std::vector<glm::vec3> path = navigation->FindPath({-8, 0, 0}, {8, 0, 0});
    // A straight path has just its two ends, so a third point means at least one corner.
    ASSERT_GE(path.size(), 3u) << "the path bends round the wall";
    EXPECT_NEAR(glm::distance(path.back(), glm::vec3(8, 0, 0)), 0, 0.3f);

    // The agent may halt up to 0.5 m short of its goal, which is why the distance check below
    // allows 0.6.
    agent->stoppingDistance = 0.5f;
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    RunFrames(1);
    EXPECT_FALSE(Arrived()) << "on its way";
    EXPECT_GT(glm::length(agent->velocity()), 0.0f);

    WalkUntilArrived(15);
    ASSERT_TRUE(Arrived());
    // The wall ends at |z| = 6, so the agent's centre has to pass beyond that to get round.
    EXPECT_GT(widestZ, 6.0f) << "it went round the end of the wall";
    // Stricter than Arrived(), which grants another 0.1 m.
    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance);
    EXPECT_LT(glm::distance(agent->transform().position(), glm::vec3(8, 0, 0)), 0.6f);
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.05f) << "it stands on the ground";
    RunFrames(10);
    EXPECT_EQ(agent->velocity(), glm::vec3(0)) << "it stays stopped";
}

// The west wall spans x = 4.5 to 5.5 and the target is at x = 6.5, one metre inside. The expected
// end lies between x = 3 and 4.5, at the outer face of that wall.
TEST_F(NavMeshAgentTest, AgentSentToAnUnreachablePointStopsAtTheNearestReachablePoint) {
    // A walled pen around (8, 0, 0): its floor is navmesh, but no way leads in. The target sits
    // near its west wall, so the nearest reachable point is just outside that wall.
    LoadLot([](World& w) {
        Block(w, {8, 1, -3}, {6, 2, 1});
        Block(w, {8, 1, 3}, {6, 2, 1});
        Block(w, {5, 1, 0}, {1, 2, 7});
        Block(w, {11, 1, 0}, {1, 2, 7});
    });
    // A goal without a way in is still accepted; the agent gets a path as near to it as it can go.
    ASSERT_TRUE(agent->SetDestination({6.5f, 0, 0}));
    WalkUntilArrived(15);
    ASSERT_TRUE(Arrived());
    const glm::vec3 p = agent->transform().position();
    EXPECT_LT(p.x, 4.5f) << "it stays outside the pen";
    EXPECT_GT(p.x, 3.0f) << "...right at its nearest wall";
    EXPECT_LT(std::abs(p.z), 1.0f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0));
}

TEST_F(NavMeshAgentTest, InsideABlockTallerThanAnAgentIsNoFloorAndAGoalThereEndsBesideIt) {
    // 3 m high: under its top there is room for an agent, but it is solid.
    LoadLot([](World& w) { Block(w, {4, 1.5f, 0}, {6, 3, 6}); });
    // The top is 3 m up and the open ground 3 m to the side, so neither is within reach of a 1 m
    // search.
    EXPECT_FALSE(navigation->SamplePosition({4, 0, 0}, 1.0f).has_value()) << "the ground inside it";
    EXPECT_TRUE(navigation->SamplePosition({4, 3, 0}, 0.5f).has_value()) << "its top";
    ASSERT_TRUE(agent->SetDestination({4, 0, 0}));
    WalkUntilArrived(15);
    ASSERT_TRUE(Arrived());
    const glm::vec3 p = agent->transform().position();
    // Distance from the block's side, taken on the axis where the agent is farther from the
    // centre, less the half size of 3. At x = 0.5, z = 0 that is 3.5 - 3 = 0.5 m outside; a
    // negative result would mean inside.
    const float outside = std::max(std::abs(p.x - 4), std::abs(p.z)) - 3;
    EXPECT_GT(outside, 0.3f) << "outside the block";
    EXPECT_LT(outside, 1.5f) << "right beside it";
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, AStandingAgentStaysInTheWayOfOneWalkingByAndWalksWhenSent) {
    LoadLot([](World&) {});
    // Just 0.3 m off the straight line from (-8, 0, 0) to (8, 0, 0), so the walker cannot pass
    // without steering.
    NavMeshAgent& standing = AddAgent("Standing", {0, 0, 0.3f});
    RunFrames(30);
    // Taken after half a second, so that settling onto the mesh is not counted as being pushed.
    const glm::vec3 spot = standing.transform().position();
    ASSERT_TRUE(standing.isOnNavMesh());

    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    float closest = std::numeric_limits<float>::infinity();
    for (int frame = 0; frame < 15 * 60 && !Arrived(); ++frame) {
        RunFrames(1);
        const glm::vec3 gap = agent->transform().position() - standing.transform().position();
        // Measured on the ground plane; a difference in height must not make the two look farther
        // apart.
        closest = std::min(closest, glm::length(glm::vec2(gap.x, gap.z)));
        ASSERT_TRUE(standing.isOnNavMesh());
        // Checked in each frame: even if the passer-by nudges it, the standing agent must not
        // report that it walks.
        ASSERT_EQ(standing.velocity(), glm::vec3(0));
    }
    ASSERT_TRUE(Arrived());
    EXPECT_GT(closest, agent->radius + standing.radius - 0.2f) << "it went round the one standing";
    EXPECT_LT(glm::distance(standing.transform().position(), spot), 0.5f);

    ASSERT_TRUE(standing.SetDestination({0, 0, 8}));
    // Waits on hasPath() because Arrived() looks at the fixture's own agent, not at this one.
    for (int frame = 0; frame < 10 * 60 && standing.hasPath(); ++frame) RunFrames(1);
    EXPECT_FALSE(standing.hasPath());
    EXPECT_LT(glm::distance(standing.transform().position(), glm::vec3(0, 0, 8)), 0.2f);
}

// Each agent is sent to where the other starts, so their straight paths are the same line.
TEST_F(NavMeshAgentTest, TwoAgentsWalkingHeadOnStepAsideAndKeepTheirDistance) {
    LoadLot([](World&) {});
    NavMeshAgent& oncoming = AddAgent("Oncoming", {8, 0, 0});
    RunFrames(1);
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    ASSERT_TRUE(oncoming.SetDestination({-8, 0, 0}));
    float closest = std::numeric_limits<float>::infinity();
    for (int frame = 0; frame < 15 * 60 && (agent->hasPath() || oncoming.hasPath()); ++frame) {
        RunFrames(1);
        const glm::vec3 gap = agent->transform().position() - oncoming.transform().position();
        closest = std::min(closest, glm::length(glm::vec2(gap.x, gap.z)));
    }
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(oncoming.hasPath());
    EXPECT_GT(closest, agent->radius + oncoming.radius + 0.25f) << "they steered round each other, not just pushed apart";
}

// Compares positions before and after each single frame, so a frame without movement, or one that
// makes up for it with a double step, fails at once.
TEST_F(NavMeshAgentTest, WalkingObjectsMoveEveryStepNoFartherThanTheirSpeedAlongsideOthersOrAlone) {
    // The crowd does not move every physics step; the objects must still, and never by more than
    // a step's worth of speed. Two walk side by side (steering by each other), one far off alone.
    LoadLot([](World&) {});
    struct Walk {
        NavMeshAgent* walker;
        glm::vec3 to;
    };
    const std::vector<Walk> walks = {
        {agent, {8, 0, 0}},
        {&AddAgent("Beside", {-8, 0, 2.5f}), {8, 0, 2.5f}},
        {&AddAgent("Alone", {8, 0, -12}), {-8, 0, -12}},
    };
    RunFrames(1);
    for (const Walk& walk : walks) ASSERT_TRUE(walk.walker->SetDestination(walk.to));
    // Left out of the measuring, since the agents start from rest in it.
    RunFrames(1);  // setting off
    std::vector<int> stepsWalked(walks.size(), 0);
    for (int frame = 0; frame < 10 * 60; ++frame) {
        std::vector<glm::vec3> before;
        for (const Walk& walk : walks) before.push_back(walk.walker->transform().position());
        RunFrames(1);
        for (size_t i = 0; i < walks.size(); ++i) {
            NavMeshAgent& walker = *walks[i].walker;
            // Also skips the frame in which a walk ends, where the last step may be short or
            // nothing.
            if (!walker.hasPath()) continue;
            const float step = glm::distance(walker.transform().position(), before[i]);
            ASSERT_GT(step, 0.0f) << walker.gameObject().name << " stood still at frame " << frame;
            // At 3.5 m/s and 60 frames a second a step is about 0.058 m; the 5 % on top leaves
            // room for rounding, not for two steps in one.
            ASSERT_LE(step, walker.speed * kFrame * 1.05f) << walker.gameObject().name << " at frame " << frame;
            ++stepsWalked[i];
        }
    }
    for (size_t i = 0; i < walks.size(); ++i) {
        NavMeshAgent& walker = *walks[i].walker;
        EXPECT_FALSE(walker.hasPath()) << walker.gameObject().name;
        // 16 m at 3.5 m/s takes about 274 frames, so more than 200 shows that the checks above
        // really covered the walk.
        EXPECT_GT(stepsWalked[i], 200) << walker.gameObject().name;
        EXPECT_LT(glm::distance(walker.transform().position(), walks[i].to), walker.radius) << walker.gameObject().name;
    }
}

TEST_F(NavMeshAgentTest, AStandingAgentMovedByHandIsPutBackOnItsSpotOrWarpedWhereItWasMoved) {
    // Standing alone long enough to sit out the crowd's steps; a nudge under a warp is undone,
    // a real move takes the agent there.
    struct Case {
        glm::vec3 move;
        bool warps;
    };
    // Two nudges of half a millimetre or less, one sideways and one upwards, then a move of about
    // 3.6 m. The lot is loaded afresh for each, so no case inherits the agent of the one before.
    for (const Case& c : {Case{{0.0004f, 0, 0}, false}, Case{{0, 0.0005f, 0}, false}, Case{{3, 0, 2}, true}}) {
        SCOPED_TRACE(c.move.x + c.move.y + c.move.z);
        LoadLot([](World&) {});
        RunFrames(30);
        const glm::vec3 spot = agent->transform().position();
        agent->transform().SetPosition(spot + c.move);
        RunFrames(2);
        const glm::vec3 expected = c.warps ? spot + c.move : spot;
        // The tolerance for a nudge is far below the nudge itself: an agent left 0.4 mm off its
        // spot would fail.
        EXPECT_LT(glm::distance(agent->transform().position(), expected), c.warps ? 0.05f : 1e-6f);
        EXPECT_TRUE(agent->isOnNavMesh());
        EXPECT_EQ(agent->velocity(), glm::vec3(0));
    }
}

TEST_F(NavMeshAgentTest, AgentsBeyondWhatTheCrowdFirstHeldAreOnTheMeshAndWalkAndOneOnItsWayKeepsGoing) {
    LoadLot([](World&) {});
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    // Half a second of walking, so that the crowd grows while this agent is under way.
    RunFrames(30);
    ASSERT_TRUE(agent->hasPath());
    const glm::vec3 before = agent->transform().position();
    std::vector<NavMeshAgent*> crowd;
    // Forty in all: more than a level's crowd is made for.
    for (int i = 0; i < 39; ++i) {
        GameObject& worker = world().CreateObject("Worker");
        // Rows of eight, 3 m apart: x runs from -17 to 4 and z from -17 to -5, with seven in the
        // last row. The whole-number division i / 8 gives the row.
        worker.transform().SetPosition({-17.0f + static_cast<float>(i % 8) * 3, 0, -17.0f + static_cast<float>(i / 8) * 3});
        crowd.push_back(&worker.AddComponent<NavMeshAgent>());
    }
    RunFrames(1);
    EXPECT_TRUE(agent->hasPath()) << "still on its way";
    // One frame of walking is about 0.06 m, so this leaves room for steering but not for a jump.
    EXPECT_LT(glm::distance(agent->transform().position(), before), 0.5f) << "from where it was";
    // All of them on the mesh; every eighth sets off north too, the rest stand where they are.
    std::vector<NavMeshAgent*> walking;
    for (size_t i = 0; i < crowd.size(); ++i) {
        ASSERT_TRUE(crowd[i]->isOnNavMesh()) << "agent " << i;
        // Picks i = 0, 8, 16, 24 and 32, the first of each row. Their goals lie 4.8 m apart, from
        // x = -12 to 7.2, so they do not compete for one place.
        if (i % 8 != 0) continue;
        EXPECT_TRUE(crowd[i]->SetDestination({-12.0f + static_cast<float>(i) * 0.6f, 0, 14}));
        walking.push_back(crowd[i]);
    }
    // The longest of these walks is about 31 m, some 9 seconds at full speed; 20 leaves time for
    // going round the others.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        RunFrames(1);
        const bool all = Arrived() && std::none_of(walking.begin(), walking.end(), [](const NavMeshAgent* a) { return a->hasPath(); });
        if (all) break;
    }
    EXPECT_TRUE(Arrived());
    EXPECT_LT(glm::distance(agent->transform().position(), glm::vec3(8, 0, 8)), 0.5f);
    for (size_t i = 0; i < walking.size(); ++i) {
        EXPECT_FALSE(walking[i]->hasPath()) << "walker " << i;
        EXPECT_LT(walking[i]->transform().position().z, 15.0f) << "walker " << i;
        EXPECT_GT(walking[i]->transform().position().z, 12.0f) << "walker " << i;
    }
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

// Builds its own scenes without the fixture's worker, so `agent` stays null here.
TEST_F(NavMeshAgentTest, AWalkableAreaLimitsTheMeshToItAndEndsWithTheScene) {
    // A fenced corner of the 40 x 40 ground: the mesh covers it, the ground beyond has none.
    world().scenes().Register("Fenced", [](World& w) {
        Block(w, {0, -0.5f, 0}, {40, 1, 40});
        // Centre and size: the area runs from -18 to -2 on both axes. It is set while the scene
        // loads, before the frame after which the mesh is sampled.
        Navigation::Of(w)->SetWalkableArea({-10, -10}, {16, 16});
    });
    world().LoadScene("Fenced");
    RunFrames(1);
    struct Probe {
        glm::vec3 point;
        bool onMesh;
    };
    // The second probe lies inside only if the arguments are read as centre and size; read as two
    // corners, (-15, -5) would be out and (10, 10) in. The last is within the area on z but not on
    // x.
    const Probe fenced[] = {{{-10, 0, -10}, true}, {{-15, 0, -5}, true}, {{10, 0, 10}, false}, {{5, 0, -10}, false}};
    for (const Probe& probe : fenced) {
        SCOPED_TRACE(testing::Message() << probe.point.x << "," << probe.point.z);
        EXPECT_EQ(navigation->SamplePosition(probe.point, 0.5f).has_value(), probe.onMesh);
    }
    // The next scene has no area of its own: the whole ground again.
    world().scenes().Register("Open", [](World& w) { Block(w, {0, -0.5f, 0}, {40, 1, 40}); });
    world().LoadScene("Open");
    RunFrames(1);
    // The same point that had no mesh in the fenced scene.
    EXPECT_TRUE(navigation->SamplePosition({10, 0, 10}, 0.5f).has_value());
}

}  // namespace
}  // namespace wl
