/*
 * Moves the bonus bars by changing counters directly, without running the machines, then checks
 * when popups, the finish button and the completion screen appear. The forklift tests lower the
 * lot's count, so progress is what has gone from the starting total; the pit test raises the pit's
 * count against the lot's size. Time is run after a status is spawned and before the first
 * delivery, because the total has to be read first.
 */
#include "bonus/BonusAStatus.h"

#include "bonus/BonusBLogic.h"
#include "bonus/BonusBStatus.h"
#include "bonus/BonusBulldozer.h"
#include "bonus/BonusFixture.h"
#include "platform/core/GameObject.h"

namespace wl {
namespace {

class BonusStatusTest : public test::BonusFixture {
protected:
    // The lot size is set before the status is spawned, since the total comes from it; the button
    // is handed over in the setup callback.
    BonusAStatus& ForkLiftStatus(int lotSize) {
        lot->cantVehicles = lotSize;
        finish = &world().CreateObject("BtFinish");
        BonusAStatus& status = Spawn<BonusAStatus>("Status", [this](BonusAStatus& s) { s.btFinishButton = finish; });
        RunFor(0.6);  // the total is read again 0.5 s after the start
        return status;
    }
    // One vehicle into a machine, and a frame for the bar to see it.
    void Deliver(int vehicles = 1) {
        lot->cantVehicles -= vehicles;
        RunFrames(1);
    }
    GameObject* finish = nullptr;
};

TEST_F(BonusStatusTest, HundredVehicleRunGrantsAtTheThirteenthAndShowsFinishAfterTheFortySixth) {
    BonusAStatus& status = ForkLiftStatus(100);
    EXPECT_EQ(status.totalVehicles, 100);
    EXPECT_FALSE(finish->activeSelf());
    Deliver(12);
    EXPECT_EQ(popups, 0);
    Deliver();
    EXPECT_EQ(popups, 1) << "13 of 100 is past 0.12";
    Deliver(32);
    EXPECT_FALSE(finish->activeSelf()) << "45 of 100 is not past 0.45";
    Deliver();
    EXPECT_TRUE(finish->activeSelf());
    EXPECT_EQ(popups, 2);
    // currentBonus is the index of the last mark granted, so two popups leave it at 1 and three at
    // 2.
    EXPECT_EQ(status.currentBonus, 1);
}

TEST_F(BonusStatusTest, AJumpPastEveryMarkGrantsAllThreePopupsInOneFrame) {
    BonusAStatus& status = ForkLiftStatus(100);
    Deliver(90);
    EXPECT_EQ(popups, 3);
    EXPECT_EQ(status.currentBonus, 2);
}

TEST_F(BonusStatusTest, CompletionOpensOneAndAHalfSecondsAfterTheLastDelivery) {
    BonusAStatus& status = ForkLiftStatus(10);
    Deliver(10);
    // 1.4 s and the delivery's own frame stay short of 1.5 s; the 0.2 s further down passes it.
    RunFor(1.4);
    EXPECT_EQ(completions, 0) << "not at once";
    RunFor(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(status.isGameOver);
    status.TapFinishTask();
    RunFrames(2);
    EXPECT_EQ(completions, 1) << "a scene opens its completion screen once";
}

TEST_F(BonusStatusTest, PitGrantsAtTheThirteenthAndThirtyThirdOfFortyAndNothingOnceOver) {
    lot->cantVehicles = 40;
    BonusBLogic& pit = Spawn<BonusBLogic>("Pit");
    GameObject& finishButton = world().CreateObject("BtFinish");
    BonusBStatus& status = Spawn<BonusBStatus>("Status", [&](BonusBStatus& s) { s.btFinishButton = &finishButton; });
    RunFor(0.6);
    // Sets the pit's running total, not an addition: score(13) means 13 in all.
    const auto score = [&](int entries) {
        pit.cantVehicles = entries;
        RunFrames(1);
    };
    score(12);
    EXPECT_EQ(popups, 0);
    score(13);
    EXPECT_EQ(popups, 1) << "13 of 40 is 0.325";
    EXPECT_TRUE(finishButton.activeSelf());
    score(32);
    EXPECT_EQ(popups, 1);
    score(33);
    EXPECT_EQ(popups, 2) << "33 of 40 is 0.825";
    EXPECT_NEAR(status.GetPercent(), 0.825f, 1e-5f);

    // A fresh run that ends before its marks grants nothing afterwards.
    status.currentBonus = -1;
    status.TapFinishTask();
    score(40);
    EXPECT_EQ(popups, 2);
    EXPECT_EQ(completions, 1);
}

// The 82 s are 2 s with the fuel waiting at 80, then 80 s of burning it down.
TEST_F(BonusStatusTest, BulldozerRunLastsEightyTwoSecondsFromTakingTheBulldozer) {
    lot->cantVehicles = 40;
    Spawn<BonusBLogic>("Pit");
    BonusBulldozer& bulldozer = Spawn<BonusBulldozer>("Bulldozer");
    Spawn<BonusBStatus>("Status");
    RunFrames(2);
    const double takenAt = world().time().time();
    EventsManager::Instance->OnVehicleChooser(EventsManager::VehicleType::Bulldozer);
    RunFor(2.0);
    EXPECT_FLOAT_EQ(bulldozer.fuelCurrent, 80.0f) << "the fuel waits 2 s";
    while (completions == 0 && world().time().time() - takenAt < 90) RunFrames(1);
    // The loop gives up at 90 s, so a run that never completes fails here instead of hanging.
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(world().time().time() - takenAt, 82.0, 0.05);
    EXPECT_TRUE(bulldozer.isOutOfFuel);
}

}  // namespace
}  // namespace wl
