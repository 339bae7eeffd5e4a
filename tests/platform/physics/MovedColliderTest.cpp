#include "ContactLog.h"
#include "support/WorldFixture.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <gmock/gmock.h>

#include <string>

namespace wl {
namespace {

using ::testing::ElementsAre;
using test::ContactLog;

// Bullet refreshes only awake objects' bounds each step, and the physics module skips a
// kinematic body standing still: a collider the game moves must still be met at its new place
// by rays, overlaps and zones, whether it is static or kinematic, fresh or long settled.
class MovedColliderTest : public test::WorldFixture {
protected:
    MovedColliderTest() : physics(world().EmplaceModule<Physics>()) {}

    Physics& physics;
};

TEST_F(MovedColliderTest, AStaticOrKinematicColliderMovedByTheGameIsMetAtItsNewPlace) {
    struct Case {
        const char* what;
        bool kinematic;
        double settle;  // seconds in place before the move: long enough to fall asleep, or not
    };
    const Case cases[] = {
        {"a static collider after its first step", false, 0.1},
        {"a static collider settled for seconds", false, 3},
        {"a kinematic body that just arrived", true, 0.1},
        {"a kinematic body asleep after standing still", true, 3},
    };
    const glm::vec3 from{0, 1, 0};
    const glm::vec3 to{10, 1, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& zone = world().CreateObject("Zone");
        zone.tag = "Zone";
        zone.transform().SetPosition(to);
        zone.AddComponent<Collider>(ColliderDef{.size = {3, 3, 3}, .isTrigger = true});
        ContactLog& zoneLog = zone.AddComponent<ContactLog>();

        GameObject& mover = world().CreateObject("Mover");
        mover.tag = "Mover";
        mover.transform().SetPosition(from);
        if (c.kinematic) mover.AddComponent<RigidBody>(RigidBodyDef{.isKinematic = true});
        mover.AddComponent<Collider>(ColliderDef{.size = {1, 1, 1}});
        RunFor(c.settle);
        ASSERT_TRUE(physics.Raycast(from + glm::vec3(0, 5, 0), {0, -1, 0}));

        mover.transform().SetPosition(to);
        RunFrames(1);
        const std::optional<RaycastHit> down = physics.Raycast(to + glm::vec3(0, 5, 0), {0, -1, 0});
        ASSERT_TRUE(down) << "a ray finds it where it went";
        EXPECT_EQ(down->collider->gameObject().tag, "Mover");
        EXPECT_NEAR(down->point.y, 1.5f, 0.02f);
        EXPECT_FALSE(physics.Raycast(from + glm::vec3(0, 5, 0), {0, -1, 0})) << "nothing is left where it was";
        EXPECT_EQ(physics.OverlapSphere(to + glm::vec3(0, 0.8f, 0), 0.5f, QueryTriggers::Ignore).size(), 1u);
        EXPECT_TRUE(physics.OverlapSphere(from, 0.5f).empty());
        EXPECT_THAT(zoneLog.About("Mover"), ElementsAre("TriggerEnter:Mover")) << "the zone it moved into hears of it";

        world().Destroy(mover);
        world().Destroy(zone);
        RunFrames(1);
    }
}

// A kinematic body's velocity is what it moved in the last step: zero again as soon as it stands,
// however long it stood before (the velocity goes into the contacts it makes).
TEST_F(MovedColliderTest, AKinematicBodyStandingStillHasNoVelocity) {
    GameObject& fork = world().CreateObject("Fork");
    RigidBody& body = fork.AddComponent<RigidBody>(RigidBodyDef{.isKinematic = true});
    fork.AddComponent<Collider>(ColliderDef{.size = {1, 0.2f, 1}});
    RunFor(0.5);
    EXPECT_EQ(body.velocity(), glm::vec3(0));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        fork.transform().Translate({0.1f, 0, 0});
        RunFrames(1);
        EXPECT_NEAR(body.velocity().x, 6.0f, 0.1f) << "0.1 m in a 60th of a second";
        RunFrames(1);
        EXPECT_EQ(body.velocity(), glm::vec3(0)) << "standing again";
        RunFor(round == 0 ? 0.3 : 3);
        EXPECT_EQ(body.velocity(), glm::vec3(0));
    }
}

}  // namespace
}  // namespace wl
