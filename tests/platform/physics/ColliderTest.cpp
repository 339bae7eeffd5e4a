#include "ContactLog.h"
#include "support/WorldFixture.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <gmock/gmock.h>

namespace wl {
namespace {

using ::testing::ElementsAre;
using test::ContactLog;

class ColliderTest : public test::WorldFixture {
protected:
    ColliderTest() { world().EmplaceModule<Physics>(); }

    GameObject& Make(const std::string& tag, glm::vec3 position, ColliderDef def) {
        GameObject& object = world().CreateObject(tag);
        object.tag = tag;
        object.transform().SetPosition(position);
        object.AddComponent<Collider>(def);
        return object;
    }
};

TEST_F(ColliderTest, TriggerReportsEnterAndExitWithTheOtherSidesTag) {
    GameObject& pad = Make("Pad", {0, 0, 0}, ColliderDef{.size = {2, 1, 2}, .isTrigger = true});
    ContactLog& padLog = pad.AddComponent<ContactLog>();
    GameObject& player = world().CreateObject("Player");
    player.tag = "MainCharacter";
    player.transform().SetPosition({-4, 0, 0});
    player.AddComponent<RigidBody>(RigidBodyDef{.isKinematic = true});
    player.AddComponent<Collider>(ColliderDef{.size = {1, 1, 1}});
    ContactLog& playerLog = player.AddComponent<ContactLog>();

    RunFrames(2);
    EXPECT_TRUE(padLog.lines.empty()) << "the player starts away from the pad";

    player.transform().SetPosition({-0.5f, 0, 0});
    RunFrames(1);
    EXPECT_THAT(padLog.lines, ElementsAre("TriggerEnter:MainCharacter"));
    EXPECT_THAT(playerLog.lines, ElementsAre("TriggerEnter:Pad"));

    RunFrames(10);
    EXPECT_EQ(padLog.lines.size(), 1u) << "staying inside reports nothing more";

    player.transform().SetPosition({4, 0, 0});
    RunFrames(1);
    EXPECT_THAT(padLog.lines, ElementsAre("TriggerEnter:MainCharacter", "TriggerExit:MainCharacter"));
    EXPECT_THAT(playerLog.lines, ElementsAre("TriggerEnter:Pad", "TriggerExit:Pad"));

    // Walking back in and being destroyed there ends the contact too: the pad hears the exit.
    player.transform().SetPosition({0, 0, 0});
    RunFrames(1);
    world().Destroy(player);
    RunFrames(1);
    EXPECT_THAT(padLog.About("MainCharacter"), ElementsAre("TriggerEnter:MainCharacter", "TriggerExit:MainCharacter",
                                                           "TriggerEnter:MainCharacter", "TriggerExit:MainCharacter"));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ColliderTest, ASettledBodyMovedThroughItsParentLeavesItsRestingContactAndMeetsAZone) {
    // A wreck that has settled (parked, its ground contact resting) is moved by the game through
    // an ancestor's transform, as a stack moves with its forklift: physics must hear of it.
    Make("Ground", {0, -0.5f, 0}, ColliderDef{.size = {40, 1, 40}});
    GameObject& zone = Make("Zone", {10, 3, 0}, ColliderDef{.size = {2, 2, 2}, .isTrigger = true});
    ContactLog& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& holder = world().CreateObject("Holder");
    GameObject& wreck = world().CreateObject("Wreck", &holder.transform());
    wreck.tag = "Car";
    wreck.transform().SetLocalPosition({0, 0.5f, 0});
    wreck.AddComponent<RigidBody>();
    wreck.AddComponent<Collider>(ColliderDef{.size = {1, 1, 1}});
    ContactLog& wreckLog = wreck.AddComponent<ContactLog>();
    RunFrames(240);  // settles and falls asleep on the ground
    ASSERT_EQ(wreckLog.Count("CollisionEnter:Ground"), 1);

    holder.transform().SetPosition({10, 2.5f, 0});  // lifted into the zone, off the ground
    RunFrames(2);
    EXPECT_EQ(wreckLog.Count("CollisionExit:Ground"), 1);
    EXPECT_THAT(zoneLog.lines, ElementsAre("TriggerEnter:Car"));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ColliderTest, TwoOverlappingTriggersBothReportOnTheFirstStepOfTheScene) {
    // A lot zone and a car's pick-up volume already overlap when the scene starts.
    world().scenes().Register("Lot", [this](World&) {
        Make("Ground", {0, -0.5f, 0}, ColliderDef{.size = {20, 1, 20}});
        GameObject& zone = Make("Zone", {0, 1, 0}, ColliderDef{.size = {6, 2, 6}, .isTrigger = true});
        zone.AddComponent<ContactLog>();
        GameObject& car = world().CreateObject("Car");
        car.tag = "Car";
        car.transform().SetPosition({1, 0.5f, 0});
        car.AddComponent<RigidBody>();
        car.AddComponent<Collider>(ColliderDef{.size = {1, 1, 2}});
        car.AddComponent<Collider>(ColliderDef{.size = {1.5f, 1.5f, 2.5f}, .isTrigger = true});
        car.AddComponent<ContactLog>();
    });
    world().LoadScene("Lot");
    RunFrames(1);

    const ContactLog* zoneLog = world().FindWithTag("Zone")->GetComponent<ContactLog>();
    const ContactLog* carLog = world().FindWithTag("Car")->GetComponent<ContactLog>();
    // The car's solid box and its trigger are both inside the zone: one enter per collider pair.
    EXPECT_THAT(zoneLog->lines, ElementsAre("TriggerEnter:Car", "TriggerEnter:Car"));
    EXPECT_THAT(carLog->About("Zone"), ElementsAre("TriggerEnter:Zone", "TriggerEnter:Zone"));
    EXPECT_EQ(carLog->Count("CollisionEnter:Ground"), 1) << "resting on the ground is a collision";
    EXPECT_EQ(carLog->Count("TriggerEnter:Ground"), 1) << "the car's trigger touches the ground too";
}

TEST_F(ColliderTest, FiltersKeepApartWhatNeitherMaskTakesIn) {
    // A dynamic box dropped onto the ground and through a zone: each filter pair either meets
    // (contacts and pushing as without filters) or never does (it falls through, nobody hears).
    struct Case {
        const char* name;
        CollisionFilter wreck;
        CollisionFilter ground;
        CollisionFilter zone;
        bool landsOnGround;
        bool zoneHears;
    };
    const Case cases[] = {
        {"defaults", {}, {}, {}, true, true},
        {"ground's mask leaves out the wreck", {2, ~0u}, {1, ~2u}, {}, false, true},
        {"wreck's mask leaves out the ground", {2, ~4u}, {4, ~0u}, {}, false, true},
        {"zone hears only group 8", {2, ~0u}, {}, {1, 8}, true, false},
        {"zone hears group 2", {2, ~0u}, {}, {1, 2}, true, true},
    };
    // Each case on its own patch of ground, far from the others.
    struct Placed {
        ContactLog* wreckLog;
        ContactLog* zoneLog;
        GameObject* wreck;
    };
    std::vector<Placed> placed;
    float x = 0;
    for (const Case& c : cases) {
        Make("Ground", {x, -0.5f, 0}, ColliderDef{.size = {20, 1, 20}, .filter = c.ground});
        GameObject& zone = Make("Zone", {x, 1, 0}, ColliderDef{.size = {4, 2, 4}, .isTrigger = true, .filter = c.zone});
        GameObject& wreck = world().CreateObject("Car");
        wreck.tag = "Car";
        wreck.transform().SetPosition({x, 3, 0});
        wreck.AddComponent<RigidBody>();
        wreck.AddComponent<Collider>(ColliderDef{.size = {1, 1, 1}, .filter = c.wreck});
        placed.push_back({&wreck.AddComponent<ContactLog>(), &zone.AddComponent<ContactLog>(), &wreck});
        x += 100;
    }
    RunFrames(90);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placed[i].wreckLog->Count("CollisionEnter:Ground"), c.landsOnGround ? 1 : 0);
        const float y = placed[i].wreck->transform().position().y;
        EXPECT_EQ(y > -0.1f, c.landsOnGround) << "y = " << y;
        EXPECT_EQ(placed[i].zoneLog->Count("TriggerEnter:Car"), c.zoneHears ? 1 : 0);
    }
}

TEST_F(ColliderTest, AWreckScaledByTheGameTakesItsNewSizeAndKeepsItsGroundContact) {
    // Wrecks grow in when they appear and are squashed in the machines, one frame at a time:
    // each new size must reach what it now touches, for the solver, the triggers and queries.
    struct Case {
        const char* name;
        int framesBefore;  // enough to sleep, or not
    };
    const Case cases[] = {{"awake", 5}, {"asleep on the ground", 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float x = c.framesBefore * 1.0f;  // each case on its own patch of ground
        Make("Ground", {x, -0.5f, 0}, ColliderDef{.size = {20, 1, 20}});
        GameObject& zone = Make("Zone", {x + 1.2f, 1, 0}, ColliderDef{.size = {0.8f, 2, 2}, .isTrigger = true});
        ContactLog& zoneLog = zone.AddComponent<ContactLog>();
        GameObject& wreck = Make("Car", {x, 0.5f, 0}, ColliderDef{.size = {1, 1, 1}});
        wreck.AddComponent<RigidBody>();
        ContactLog& wreckLog = wreck.AddComponent<ContactLog>();
        RunFrames(c.framesBefore);
        ASSERT_NEAR(wreck.transform().position().y, 0.5f, 0.02f);
        ASSERT_TRUE(zoneLog.lines.empty());
        auto faceAt = [&] {
            const auto hit = Physics::Of(world())->Raycast({x + 5, 0.25f, 0}, {-1, 0, 0});
            return hit ? hit->point.x - x : 0.0f;
        };
        EXPECT_NEAR(faceAt(), 0.5f, 0.02f);

        auto growTo = [&](float scale) {  // as the game's tweens do, a step a frame
            const float from = wreck.transform().localScale().x;
            for (int frame = 1; frame <= 20; ++frame) {
                wreck.transform().SetLocalScale(glm::vec3(from + (scale - from) * frame / 20.0f));
                RunFrames(1);
            }
            RunFor(1);
        };
        growTo(2);
        EXPECT_NEAR(wreck.transform().position().y, 1.0f, 0.05f) << "the ground holds up the bigger box";
        EXPECT_NEAR(faceAt(), 1.0f, 0.05f) << "a ray meets its new face";
        EXPECT_THAT(zoneLog.lines, ElementsAre("TriggerEnter:Car"));
        EXPECT_THAT(wreckLog.About("Ground"), ElementsAre("CollisionEnter:Ground")) << "pushed up, it stayed on the ground";

        // Shrinking lifts its bottom off the ground faster than it falls: it comes down again.
        growTo(1);
        EXPECT_NEAR(wreck.transform().position().y, 0.5f, 0.05f);
        EXPECT_NEAR(faceAt(), 0.5f, 0.02f);
        EXPECT_THAT(zoneLog.lines, ElementsAre("TriggerEnter:Car", "TriggerExit:Car"));
        ASSERT_FALSE(wreckLog.About("Ground").empty());
        EXPECT_EQ(wreckLog.About("Ground").back(), "CollisionEnter:Ground");
    }
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace wl
