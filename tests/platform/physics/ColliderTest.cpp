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

}  // namespace
}  // namespace wl
