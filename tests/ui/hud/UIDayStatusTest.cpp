/*
 * Checks the level label, progress text and bar of UIDayStatus. The total is what the controller's
 * lot holds at kRecountDelay, not the controller's own totalVehicles, and progress is the share of
 * it cleared since. Tests therefore start a controller, create the status, wait out the delay and
 * then lower cantVehicles. The wording is also tested by itself, without a world.
 */
#include "ui/UIDayStatus.h"

#include "HudFixture.h"

namespace wl::test {
namespace {

class UIDayStatusTest : public HudFixture {
protected:
    UIDayStatus& Status() {
        Label& progressLabel = NewLabel("LevelProgress");
        Label& levelLabel = NewLabel("Level");
        GameObject& barObject = NewBar();
        progress = &progressLabel;
        levelText = &levelLabel;
        barShown = &barObject;
        UIDayStatus& status = Spawn<UIDayStatus>("DayStatus", [&](UIDayStatus& s) {
            s.txLevelProgress = &progressLabel;
            s.statusText = &levelLabel;
            s.bar = &barObject;
        });
        RunFrames(1);
        return status;
    }
    float BarScale() const { return barShown->transform().localScale().x; }

    Label* progress = nullptr;
    Label* levelText = nullptr;
    GameObject* barShown = nullptr;
};

TEST(UIDayStatusText, NamesTheStartTheWayAndTheEnd) {
    struct Case {
        int left, total;
        const char* text;
    };
    // Percentages round up: 2 of 3 left is 33.3% cleared and prints 34%, while 7 of 10 has to stay
    // at 30% despite float error. With 1 of 200 left, 99.5% prints 100%, as the closing text waits
    // for 0. More left than the total reads as the start, and 0 of 0 as the end.
    for (const Case& c : {Case{20, 20, "CLEAR THE WRECKLOT!"}, Case{14, 20, "30%"}, Case{7, 10, "30%"},
                          Case{2, 3, "34%"}, Case{1, 3, "67%"}, Case{1, 200, "100%"}, Case{0, 20, "COMPLETED!"},
                          Case{25, 20, "CLEAR THE WRECKLOT!"}, Case{0, 0, "COMPLETED!"}}) {
        SCOPED_TRACE(testing::Message() << c.left << " of " << c.total);
        EXPECT_EQ(UIDayStatus::ProgressText(UIDayStatus::Cleared(c.left, c.total)), c.text);
    }
}

TEST_F(UIDayStatusTest, ShowsTheLevelHalfASecondIn) {
    Controller(0, 20, 7);
    Status();
    // Only the first frame has run, and the label is still empty until the delay is over.
    EXPECT_EQ(levelText->text(), "");
    RunFor(UIDayStatus::kRecountDelay);
    EXPECT_EQ(levelText->text(), "Lv. 7");
}

TEST_F(UIDayStatusTest, AResumedLevelCountsFromZeroToCompleted) {
    GameController& gc = Controller(0, 6);  // 6 of the lot's 20 left when the scene comes back
    // Controller set both counts to 6; the total is raised before the status is created, so the
    // two differ when it measures.
    gc.totalVehicles = 20;
    UIDayStatus& status = Status();
    RunFor(UIDayStatus::kRecountDelay);
    EXPECT_EQ(status.totalVehicles, 6);
    EXPECT_EQ(progress->text(), "CLEAR THE WRECKLOT!");
    EXPECT_FLOAT_EQ(BarScale(), 0.0f);
    gc.cantVehicles = 3;
    RunFrames(1);
    // 3 of 6 cleared is 50%; measured against 20 it would be 85%.
    EXPECT_EQ(progress->text(), "50%");
    EXPECT_FLOAT_EQ(BarScale(), 0.5f);
    gc.cantVehicles = 0;
    RunFrames(1);
    EXPECT_EQ(progress->text(), "COMPLETED!");
    EXPECT_FLOAT_EQ(BarScale(), 1.0f);
}

TEST_F(UIDayStatusTest, TheWorkIsWhatTheLotHoldsHalfASecondIn) {
    GameController& gc = Controller(0, 4);
    UIDayStatus& status = Status();
    // The lot grows from 4 to 10 before the recount, which has to see the 10.
    gc.cantVehicles = 10;  // the rest of the lot counts itself in during the first frames
    RunFor(UIDayStatus::kRecountDelay);
    EXPECT_EQ(status.totalVehicles, 10);
    EXPECT_EQ(progress->text(), "CLEAR THE WRECKLOT!");
}

TEST_F(UIDayStatusTest, ALotThatWasAlreadyClearDrawsTheBarFull) {
    Controller(0, 0);
    UIDayStatus& status = Status();
    RunFor(1.0);
    // A total of 0 leaves nothing to divide by, and the level counts as complete.
    EXPECT_EQ(status.totalVehicles, 0);
    EXPECT_FLOAT_EQ(BarScale(), 1.0f);
    EXPECT_EQ(progress->text(), "COMPLETED!");
}

}  // namespace
}  // namespace wl::test
