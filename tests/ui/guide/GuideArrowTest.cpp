/*
 * Plays the guide arrow through the game's event bus: events move its target from forklift to lot,
 * machine and upgrades, and the tests read the target, the arrow's visibility and its heading. The
 * fixture places four targets around the origin and a fake forklift whose levels, together with
 * the controller's cash, decide whether an upgrade is affordable. Targets and visibility are
 * checked straight after an event, while position and heading need frames to follow.
 */
#include "ui/GuideArrow.h"

#include "core/UpgradeTrack.h"
#include "ui/hud/HudFixture.h"

#include <array>

namespace wl::test {
namespace {

using Target = GuideArrow::TargetList;
using VehicleType = EventsManager::VehicleType;
using Machine = EventsManager::TriggerMachineType;

// Entry n is the price of reaching level n, so at level 0 the next speed step costs 25 and at
// level 1 it costs 60. Level 2 is the top and has no next step.
constexpr std::array<int, 3> kSpeedPrices{0, 25, 60};
constexpr std::array<int, 3> kCapacityPrices{0, 50, 90};
constexpr UpgradeTrack kSpeed{{.key = "testSpeed", .top = 2, .prices = kSpeedPrices, .nextText = "", .fullText = ""}};
constexpr UpgradeTrack kCapacity{{.key = "testCapacity", .top = 2, .prices = kCapacityPrices, .nextText = "", .fullText = ""}};

/// The forklift as the arrow asks about it: its two tracks at chosen levels.
class ForkLiftPrices : public StandIn {
public:
    int speedLevel = 0;
    int capacityLevel = 0;
    const UpgradeTrack* Track(UpgradeStat stat) const override {
        // Other stats have no track, so a caller must be ready for null.
        return stat == UpgradeStat::Speed ? &kSpeed : stat == UpgradeStat::Capacity ? &kCapacity : nullptr;
    }
    int Level(UpgradeStat stat) const override { return stat == UpgradeStat::Speed ? speedLevel : capacityLevel; }
};

class GuideArrowTest : public HudFixture {
protected:
    // The forklift and the tagged player are set up before the guide, which is given its targets
    // but no pointer to the player.
    GuideArrowTest() {
        Controller(0, 10);
        forkLift = &Spawn<ForkLiftPrices>("ForkLift");
        GameServices::Of(world()).Subject(VehicleType::ForkLift).Set(*forkLift, *forkLift);
        player = &world().CreateObject("Player");
        player->tag = "MainCharacter";
        // The setup runs before the guide wakes, so it never sees its arrow or targets unset.
        guide = &Spawn<GuideArrow>("GuideArrow", [this](GuideArrow& g) {
            g.arrow = &world().CreateObject("Arrow");
            g.targetVehicle = &Place("Vehicle", {-10, 0, 0});
            g.targetJunkarea = &Place("Junkarea", {0, 0, 20});
            g.targetDispatch = &Place("Dispatch", {10, 0, 0});
            g.targetUpgrade = &Place("Upgrade", {0, 0, -10});
        });
        RunFrames(1);
    }
    GameObject& Place(const char* name, glm::vec3 at) {
        GameObject& object = world().CreateObject(name);
        object.transform().SetPosition(at);
        return object;
    }
    bool ArrowShown() const { return guide->arrow->activeSelf(); }
    EventsManager& Bus() { return *EventsManager::Instance; }

    ForkLiftPrices* forkLift = nullptr;
    GameObject* player = nullptr;
    GuideArrow* guide = nullptr;
};

TEST_F(GuideArrowTest, ItLeadsFromTheForkliftToTheLotTheMachineAndTheUpgradesWhenOneIsAffordable) {
    EXPECT_EQ(guide->currentTarget, Target::Vehicle);
    EXPECT_TRUE(ArrowShown());
    player->transform().SetPosition({5, 0, 5});
    RunFor(0.5);
    EXPECT_EQ(guide->transform().position(), player->transform().position()) << "the guide stays with the player";
    // Forward is the local +z axis. From the player at (5, 0, 5) to the forklift at (-10, 0, 0) is
    // (-15, 0, -5); a dot product above 0.99 allows about 8 degrees of error.
    const glm::vec3 forward = guide->transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_GT(glm::dot(forward, glm::normalize(glm::vec3(-15, 0, -5))), 0.99f) << "it points at the forklift";

    Bus().OnVehicleChooser(VehicleType::ShredererTruck);
    EXPECT_EQ(guide->currentTarget, Target::Vehicle) << "only the forklift moves it on";
    Bus().OnVehicleChooser(VehicleType::ForkLift);
    EXPECT_EQ(guide->currentTarget, Target::Junkarea);
    Bus().OnAreaIsWrecklot(true);
    EXPECT_FALSE(ArrowShown()) << "pointing at the lot, hidden inside it";
    Bus().OnAreaIsWrecklot(false);
    EXPECT_TRUE(ArrowShown());

    Bus().OnCapacityFull();
    EXPECT_EQ(guide->currentTarget, Target::Dispatch);
    // The target is the dispatch machine by now, and only entering the Smasher hides the arrow.
    Bus().OnTriggerMachinesEnters(Machine::Iman);
    EXPECT_TRUE(ArrowShown()) << "another machine does not move it";
    Bus().OnTriggerMachinesEnters(Machine::Smasher);
    EXPECT_FALSE(ArrowShown());
    controller->cash = 100;  // the speed step costs 25
    Bus().OnTriggerMachinesExit(Machine::Smasher);
    EXPECT_EQ(guide->currentTarget, Target::Upgrade);
    EXPECT_TRUE(ArrowShown());

    // Entering the upgrades already moves the target on to the lot, but the arrow stays hidden
    // until the player leaves them.
    Bus().OnTriggerMachinesUpgradesEnters(Machine::Upgrades);
    EXPECT_EQ(guide->currentTarget, Target::Junkarea);
    EXPECT_FALSE(ArrowShown());
    Bus().OnTriggerMachinesUpgradesExit(Machine::Upgrades);
    EXPECT_TRUE(ArrowShown());
}

TEST_F(GuideArrowTest, AStillArrowStillTurnsBackWhenTurnedAndTowardsANewTarget) {
    auto pointsAt = [&](glm::vec3 where) {
        const glm::vec3 forward = guide->transform().rotation() * glm::vec3(0, 0, 1);
        glm::vec3 to = where - guide->transform().position();
        // Flattened, because the arrow is only expected to turn about the vertical axis.
        to.y = 0;
        return glm::dot(forward, glm::normalize(to)) > 0.99f;
    };
    player->transform().SetPosition({5, 0, 5});
    RunFor(0.5);  // the player stands still: the arrow settles on the forklift
    ASSERT_TRUE(pointsAt({-10, 0, 0}));
    // An outside turn while neither player nor target moves: an arrow that skipped its update when
    // nothing had changed would stay wrong.
    guide->transform().SetEulerAngles({0, 123, 0});
    RunFrames(2);
    EXPECT_TRUE(pointsAt({-10, 0, 0})) << "turned by something else, it turns back";
    Bus().OnVehicleChooser(VehicleType::ForkLift);
    RunFrames(2);
    EXPECT_TRUE(pointsAt({0, 0, 20})) << "a new target";
}

TEST_F(GuideArrowTest, LeavingTheMachineGoesBackToTheLotWhenNoForkliftUpgradeIsAffordable) {
    struct Case {
        int cash;
        int speedLevel;
        int capacityLevel;
        Target next;
    };
    const Case cases[] = {
        {10, 0, 0, Target::Junkarea},  // prices 25 and 50
        {25, 0, 0, Target::Upgrade},
        {55, 1, 0, Target::Upgrade},   // speed 60, capacity 50
        {100, 2, 2, Target::Junkarea}, // both at the top: nothing to buy
    };
    for (const Case& c : cases) {
        // Set by hand to skip the walk through the earlier steps, and again for each case because
        // the exit event below changes it.
        guide->currentTarget = Target::Dispatch;
        controller->cash = c.cash;
        forkLift->speedLevel = c.speedLevel;
        forkLift->capacityLevel = c.capacityLevel;
        Bus().OnTriggerMachinesExit(Machine::Smasher);
        EXPECT_EQ(guide->currentTarget, c.next) << c.cash << " cash";
    }
}

}  // namespace
}  // namespace wl::test
