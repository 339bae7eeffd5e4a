/*
 * Steps a small bonus world through time and compares what a countdown pad, the player's turbo and
 * a load bar show with the state behind them. Triggers are fired by calling the collider handlers
 * directly, and vehicle choices and pickups go through the shared EventsManager instance. The time
 * run between events is part of each check, so changing a duration can move a result across a
 * limit.
 */
#include "bonus/BonusFakeUnlock.h"

#include "bonus/BonusBulldozer.h"
#include "bonus/BonusFixture.h"
#include "bonus/BonusPlayerController.h"
#include "bonus/BonusTruckForkLift.h"
#include "bonus/BonusUICapacityBar.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace wl {
namespace {

class BonusFrameTest : public test::BonusFixture {};

TEST_F(BonusFrameTest, UnlockPadCountsDownWhileStoodOnAndPausesOffIt) {
    GameObject& item = world().CreateObject("Item");
    Label& text = RectTransform::Create(world(), "Cost").gameObject().AddComponent<Label>();
    BonusFakeUnlock& pad = Spawn<BonusFakeUnlock>("Pad", [&](BonusFakeUnlock& p) {
        p.itemToUnlock = &item;
        p.textCost = &text;
    });
    EXPECT_FALSE(item.activeSelf());
    GameObject& walker = world().CreateObject("Walker");
    walker.tag = "MainCharacter";
    Collider& body = walker.AddComponent<Collider>();
    pad.OnTriggerEnter(body);
    RunFor(0.5);
    pad.OnTriggerExit(body);
    // The second off the pad is twice the time spent on it, so a countdown that went on running
    // would unlock here.
    RunFor(1.0);
    const std::string paused = text.text();
    EXPECT_FALSE(pad._isUnlocked);
    // Half a second takes about 50 off the cost, and the tolerance of 2 absorbs frame rounding.
    EXPECT_NEAR(pad.currentCost, 50.0f, 2.0f);
    EXPECT_EQ(paused, std::to_string(static_cast<int>(pad.currentCost)));
    pad.OnTriggerEnter(body);
    // Together with the first 0.5 s this makes 1.05 s on the pad, just over the full second.
    RunFor(0.55);
    EXPECT_TRUE(pad._isUnlocked) << "1 s of standing in all";
    EXPECT_TRUE(item.activeSelf());
    EXPECT_EQ(controller->cash, 0) << "no cash is spent";
}

TEST_F(BonusFrameTest, APickupCutsTheRideLongTurboAndItsEndFallsBackToTheVehicleSpeed) {
    BonusPlayerController& player = Spawn<BonusPlayerController>("Player");
    Spawn<BonusTruckForkLift>("ForkLift");
    RunFrames(1);
    EXPECT_FLOAT_EQ(player.GetMoveSpeed(), BonusPlayerController::kWalkSpeed);
    EventsManager::Instance->OnVehicleChooser(EventsManager::VehicleType::ForkLift);
    EXPECT_FLOAT_EQ(player.powerUpTime, 9999.0f);
    EXPECT_FLOAT_EQ(player.GetMoveSpeed(), BonusPlayerController::kPowerUpSpeed);
    // The pickup overwrites the remaining time instead of adding to it: 9999 becomes 40, not
    // 10039.
    EventsManager::Instance->OnPowerUpRewarded(EventsManager::PowerUpType::Speed);
    EXPECT_FLOAT_EQ(player.powerUpTime, 40.0f);
    RunFor(40.1);
    EXPECT_FALSE(player.powerUpOn);
    EXPECT_FLOAT_EQ(player.GetMoveSpeed(), 10.5f) << "the forklift's own speed at step 0";
}

TEST_F(BonusFrameTest, LoadBarReadsTheForksOrTheFuel) {
    struct Case {
        EventsManager::VehicleType vehicle;
        const char* text;
    };
    const Case cases[] = {{EventsManager::VehicleType::ForkLift, "0/5"},
                          {EventsManager::VehicleType::Bulldozer, "80/80"}};
    for (const Case& c : cases) {
        Spawn<BonusTruckForkLift>("ForkLift");
        Spawn<BonusBulldozer>("Bulldozer");
        // A new label per pass keeps the first vehicle's text out of the second check.
        Label& status = RectTransform::Create(world(), "Status").gameObject().AddComponent<Label>();
        Spawn<BonusUICapacityBar>("Bar", [&](BonusUICapacityBar& b) { b.statusText = &status; });
        RunFrames(1);
        EventsManager::Instance->OnVehicleChooser(c.vehicle);
        RunFor(1.9);
        EXPECT_EQ(status.text(), c.text);
    }
}

}  // namespace
}  // namespace wl
