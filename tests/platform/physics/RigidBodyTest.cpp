#include "ContactLog.h"
#include "support/WorldFixture.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <gmock/gmock.h>

#include <vector>

namespace wl {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using test::ContactLog;

class RigidBodyTest : public test::WorldFixture {
protected:
    RigidBodyTest() {
        world().EmplaceModule<Physics>();
        GameObject& ground = world().CreateObject("Ground");
        ground.tag = "Ground";
        // Centred at -0.5 and 1 thick, the ground has its top at y 0, so a 1 m box rests with its
        // centre at 0.5.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Collider>(ColliderDef{.size = {40, 1, 40}});
    }

    /// A dynamic 1 m box resting on the ground at x, given a second to settle.
    GameObject& RestingBox(float x) {
        GameObject& box = world().CreateObject("Car");
        box.tag = "Car";
        box.transform().SetPosition({x, 0.5f, 0});
        box.AddComponent<RigidBody>(RigidBodyDef{.mass = 2});
        box.AddComponent<Collider>(ColliderDef{.size = {1, 1, 1}});
        // The log is attached before the settling run, so the box's first contact with the ground
        // is already among its lines.
        box.AddComponent<ContactLog>();
        RunFor(1);
        return box;
    }
};

// A box gets its body and its collider in either order, with or without a physics step between
// them: it falls onto the ground all the same.
TEST_F(RigidBodyTest, ABoxFallsWhicheverOfBodyAndColliderCameFirst) {
    struct Case {
        const char* name;
        bool bodyFirst;
        bool stepBetween;
    };
    const Case cases[] = {
        {"body, then collider", true, false},
        {"collider, then body", false, false},
        {"body, a step, then collider", true, true},
        {"collider, a step, then body", false, true},
    };
    float x = -6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& box = world().CreateObject("Car");
        box.tag = "Car";
        box.transform().SetPosition({x += 3, 3, 0});
        auto addBody = [&] { box.AddComponent<RigidBody>(RigidBodyDef{.mass = 2}); };
        auto addCollider = [&] { box.AddComponent<Collider>(ColliderDef{.size = {1, 1, 1}}); };
        c.bodyFirst ? addBody() : addCollider();
        if (c.stepBetween) RunFrames(1);
        c.bodyFirst ? addCollider() : addBody();
        ContactLog& log = box.AddComponent<ContactLog>();
        RunFor(2);
        EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f) << "it came down onto the ground";
        EXPECT_THAT(log.lines, ElementsAre("CollisionEnter:Ground"));
    }
}

// Bodies are kept side by side in blocks and a freed place is taken by the next body: boxes
// made and destroyed in turns, past a block's worth, each fall and land where they are, whoever
// had their place before.
TEST_F(RigidBodyTest, BoxesMadeAndDestroyedInTurnsEachLandWhereTheyAre) {
    std::vector<GameObject*> boxes;
    auto drop = [&](int i) {
        GameObject& box = world().CreateObject("Car");
        box.transform().SetPosition({static_cast<float>(i % 19) * 2 - 18, 2, static_cast<float>(i / 19) * 2 - 18});
        box.AddComponent<RigidBody>(RigidBodyDef{.mass = 2});
        box.AddComponent<Collider>(ColliderDef{.size = {1, 1, 1}});
        boxes.push_back(&box);
    };
    for (int i = 0; i < 300; ++i) drop(i);
    RunFrames(5);
    for (size_t i = 0; i < boxes.size(); i += 2) world().Destroy(*boxes[i]);
    RunFrames(1);
    std::vector<GameObject*> kept;
    for (size_t i = 1; i < boxes.size(); i += 2) kept.push_back(boxes[i]);
    boxes.clear();
    for (int i = 0; i < 300; i += 2) drop(i);  // into the places just freed
    for (GameObject* box : boxes) kept.push_back(box);
    RunFor(3);
    ASSERT_EQ(kept.size(), 300u);
    for (GameObject* box : kept) {
        const glm::vec3 at = box->transform().position();
        ASSERT_NEAR(at.y, 0.5f, 0.05f) << box->name << " came down onto the ground";
    }
}

TEST_F(RigidBodyTest, KinematicForkMovingIntoARestingBoxBeginsAndEndsACollision) {
    GameObject& box = RestingBox(0);
    ContactLog& boxLog = *box.GetComponent<ContactLog>();
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f) << "the box rests on the ground";

    GameObject& fork = world().CreateObject("Fork");
    fork.tag = "Stacker";
    fork.transform().SetPosition({-3, 0.3f, 0});
    fork.AddComponent<RigidBody>(RigidBodyDef{.isKinematic = true});
    fork.AddComponent<Collider>(ColliderDef{.size = {1.2f, 0.2f, 0.8f}});
    ContactLog& forkLog = fork.AddComponent<ContactLog>();

    // Drive in at 3 m/s until it touches.
    for (int frame = 0; frame < 120 && boxLog.About("Stacker").empty(); ++frame) {
        fork.transform().Translate({0.05f, 0, 0});
        RunFrames(1);
    }
    // The loop also ends after 120 frames without a contact, so this assertion tells a touch from
    // a timeout.
    ASSERT_THAT(boxLog.About("Stacker"), ElementsAre("CollisionEnter:Stacker"));
    EXPECT_THAT(forkLog.About("Car"), ElementsAre("CollisionEnter:Car"));
    // The box's near face is at x -0.5 and the fork is 1.2 long, so they meet with the fork's
    // centre near -1.1. The bound leaves room for a few more steps of 0.05.
    EXPECT_LT(fork.transform().position().x, -0.9f) << "the contact begins where the fork reaches the box";

    // Back off: the contact ends on both sides.
    fork.transform().SetPosition({-5, 0.3f, 0});
    RunFrames(2);
    EXPECT_THAT(boxLog.About("Stacker"), ElementsAre("CollisionEnter:Stacker", "CollisionExit:Stacker"));
    EXPECT_THAT(forkLog.About("Car"), ElementsAre("CollisionEnter:Car", "CollisionExit:Car"));
}

TEST_F(RigidBodyTest, ABodyWithCollisionDetectionOffEndsItsContactsAndFalls) {
    GameObject& zone = world().CreateObject("Zone");
    zone.tag = "Zone";
    zone.AddComponent<Collider>(ColliderDef{.size = {4, 2, 4}, .isTrigger = true});
    // The zone has its log before the box is made, so the box's entry is recorded on both sides.
    ContactLog& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& box = RestingBox(0);
    ContactLog& boxLog = *box.GetComponent<ContactLog>();
    RunFor(3);
    ASSERT_TRUE(box.GetComponent<RigidBody>()->IsSleeping()) << "at rest long enough to sleep";
    ASSERT_THAT(boxLog.lines, UnorderedElementsAre("CollisionEnter:Ground", "TriggerEnter:Zone"));

    RigidBody& body = *box.GetComponent<RigidBody>();
    body.SetDetectCollisions(false);
    body.WakeUp();
    RunFrames(1);
    // Skipping the two lines asserted above leaves just what this one frame added.
    EXPECT_THAT(std::vector<std::string>(boxLog.lines.begin() + 2, boxLog.lines.end()),
                UnorderedElementsAre("CollisionExit:Ground", "TriggerExit:Zone"));
    EXPECT_THAT(zoneLog.lines, ElementsAre("TriggerEnter:Car", "TriggerExit:Car"));

    // The fall must stay short: the ground is 1 m thick, and the box has to be still inside it
    // when detection returns.
    RunFor(0.5);
    EXPECT_LT(box.transform().position().y, 0.0f) << "nothing holds it up any more";
    EXPECT_EQ(boxLog.lines.size(), 4u) << "it falls through without touching anything";

    // Switched back on inside the ground, it touches it again.
    body.SetDetectCollisions(true);
    RunFrames(1);
    EXPECT_EQ(boxLog.Count("CollisionEnter:Ground"), 2);
}

// A body set down at rest that asks to start asleep costs nothing from its first step on, where
// it was put; one that is moving, or does not ask, goes through the simulation as ever.
TEST_F(RigidBodyTest, ABodySetDownAtRestCanStartAsleepUntilSomethingDrivesIntoIt) {
    struct Case {
        const char* what;
        bool startAsleep;
        glm::vec3 velocity;
        bool asleep;
    };
    const Case cases[] = {
        {"set down asking to start asleep", true, glm::vec3(0), true},
        {"set down as usual", false, glm::vec3(0), false},
        {"asking to start asleep but already moving", true, {1, 0, 0}, false},
    };
    Physics& physics = *Physics::Of(world());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& box = world().CreateObject("Car");
        box.tag = "Car";
        RigidBody& body = box.AddComponent<RigidBody>(RigidBodyDef{.mass = 2, .startAsleep = c.startAsleep});
        body.SetVelocity(c.velocity);
        box.AddComponent<Collider>(ColliderDef{.size = {1, 1, 1}});
        box.transform().SetPosition({1, 0.5f, 0});  // placed after its parts, before any step
        RunFrames(1);
        EXPECT_EQ(body.IsSleeping(), c.asleep);
        EXPECT_EQ(physics.awakeBodyCount(), c.asleep ? 0 : 1);
        if (c.asleep) {
            EXPECT_EQ(box.transform().position(), glm::vec3(1, 0.5f, 0)) << "asleep where it was put";
        }
        world().Destroy(box);
        RunFrames(1);
    }

    // Asleep from the start, it still meets a fork driven into it, and moves.
    GameObject& box = world().CreateObject("Car");
    box.tag = "Car";
    box.transform().SetPosition({0, 0.5f, 0});
    box.AddComponent<RigidBody>(RigidBodyDef{.mass = 2, .startAsleep = true});
    box.AddComponent<Collider>(ColliderDef{.size = {1, 1, 1}});
    ContactLog& boxLog = box.AddComponent<ContactLog>();
    GameObject& fork = world().CreateObject("Fork");
    fork.tag = "Stacker";
    fork.transform().SetPosition({-3, 0.3f, 0});
    fork.AddComponent<RigidBody>(RigidBodyDef{.isKinematic = true});
    fork.AddComponent<Collider>(ColliderDef{.size = {1.2f, 0.2f, 0.8f}});
    RunFrames(1);
    ASSERT_TRUE(box.GetComponent<RigidBody>()->IsSleeping());
    for (int frame = 0; frame < 120; ++frame) {
        fork.transform().Translate({0.05f, 0, 0});
        RunFrames(1);
    }
    EXPECT_THAT(boxLog.About("Stacker"), ::testing::Contains("CollisionEnter:Stacker"));
    EXPECT_GT(box.transform().position().x, 1.0f) << "pushed along by the fork";
}

// A body that has stopped sleeps after the settings' time at rest (a second by default), sooner
// than Bullet's own two seconds, and not before.
TEST_F(RigidBodyTest, ABodyThatStoppedFallsAsleepAfterASecondAtRest) {
    GameObject& box = world().CreateObject("Car");
    box.transform().SetPosition({0, 1.0f, 0});  // lands after about 0.3 s
    RigidBody& body = box.AddComponent<RigidBody>(RigidBodyDef{.mass = 2});
    box.AddComponent<Collider>(ColliderDef{.size = {1, 1, 1}});
    RunFor(1.0);
    EXPECT_FALSE(body.IsSleeping()) << "not yet a second at rest";
    RunFor(0.9);
    EXPECT_TRUE(body.IsSleeping()) << "a second and more at rest";
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace wl
