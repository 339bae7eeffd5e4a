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
    ASSERT_THAT(boxLog.About("Stacker"), ElementsAre("CollisionEnter:Stacker"));
    EXPECT_THAT(forkLog.About("Car"), ElementsAre("CollisionEnter:Car"));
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
    EXPECT_THAT(std::vector<std::string>(boxLog.lines.begin() + 2, boxLog.lines.end()),
                UnorderedElementsAre("CollisionExit:Ground", "TriggerExit:Zone"));
    EXPECT_THAT(zoneLog.lines, ElementsAre("TriggerEnter:Car", "TriggerExit:Car"));

    RunFor(0.5);
    EXPECT_LT(box.transform().position().y, 0.0f) << "nothing holds it up any more";
    EXPECT_EQ(boxLog.lines.size(), 4u) << "it falls through without touching anything";

    // Switched back on inside the ground, it touches it again.
    body.SetDetectCollisions(true);
    RunFrames(1);
    EXPECT_EQ(boxLog.Count("CollisionEnter:Ground"), 2);
}

}  // namespace
}  // namespace wl
