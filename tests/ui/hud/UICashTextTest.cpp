/*
 * Checks how the cash label follows the controller: it starts at the controller's cash, jumps for
 * a difference of up to 5 and rolls over kRollSeconds for a larger one. Each test starts a
 * controller first and then a counter, whose first frame shows the cash. Changes come from the
 * controller's own methods or from cash set by hand followed by OnCashChanged.
 */
#include "ui/UICashText.h"

#include "HudFixture.h"

#include <string>

namespace wl::test {
namespace {

class UICashTextTest : public HudFixture {
protected:
    UICashText& Counter() {
        Label& label = NewLabel("Cash");
        text = &label;
        UICashText& counter = Spawn<UICashText>("CashText", [&](UICashText& c) { c.textUI = &label; });
        RunFrames(1);
        return counter;
    }
    // std::stoi throws if the label does not begin with a number, so this is for use once the
    // counter has started.
    int Shown() const { return std::stoi(text->text()); }

    Label* text = nullptr;
};

TEST_F(UICashTextTest, StartShowsTheControllersCash) {
    Controller(250);
    UICashText& counter = Counter();
    EXPECT_EQ(text->text(), "250");
    EXPECT_FLOAT_EQ(counter.currentCash, 250.0f);
}

TEST_F(UICashTextTest, ChangesOfAtMostFiveShowAtOnceAndBiggerOnesRoll) {
    struct Case {
        int to;
        bool atOnce;
    };
    // From 100, both 105 and 95 are exactly 5 away and jump; 106 and 94 are 6 away and roll.
    for (const Case& c :
         {Case{101, true}, Case{105, true}, Case{95, true}, Case{106, false}, Case{94, false}, Case{600, false}}) {
        SCOPED_TRACE(c.to);
        GameController& gc = Controller(100);
        UICashText& counter = Counter();
        gc.cash = c.to;
        EventsManager::Instance->OnCashChanged();
        // No frame has run since the event, so a rolling label cannot show the new value yet.
        EXPECT_EQ(Shown() == c.to, c.atOnce);
        RunFor(UICashText::kRollSeconds + 0.05);
        EXPECT_EQ(Shown(), c.to);
        EXPECT_FLOAT_EQ(counter.currentCash, static_cast<float>(c.to));
        // Both go before the next case, which starts its own pair; the frame completes their
        // removal.
        world().Destroy(counter.gameObject());
        world().Destroy(gc.gameObject());
        RunFrames(1);
    }
}

TEST_F(UICashTextTest, PayTicksCountUpOneByOne) {
    GameController& gc = Controller(100);
    Counter();
    gc.AddCash(3);  // the first unit comes at once, then one every 0.1 s
    EXPECT_EQ(Shown(), 101);
    RunFor(0.1);
    EXPECT_EQ(Shown(), 102);
    RunFor(0.1);
    EXPECT_EQ(Shown(), 103);
}

TEST_F(UICashTextTest, ARewardRollsOverSevenTenthsOfASecond) {
    GameController& gc = Controller(103);
    UICashText& counter = Counter();
    gc.AddCashFast(500);
    // The samples at 0.35, 0.65 and 0.75 s lie on both sides of the 0.7 s roll from 103 to 603.
    RunFor(0.35);
    EXPECT_GT(Shown(), 103);
    EXPECT_LT(Shown(), 603);
    EXPECT_GT(counter.currentCash, 103.0f);
    RunFor(0.3);
    EXPECT_LT(Shown(), 603);
    RunFor(0.1);
    EXPECT_EQ(Shown(), 603);
    EXPECT_FLOAT_EQ(counter.currentCash, 603.0f);
}

TEST_F(UICashTextTest, SpendingDuringARollRestartsItFromTheValueOnScreen) {
    GameController& gc = Controller(103);
    UICashText& counter = Counter();
    gc.AddCashFast(500);
    RunFor(0.35);
    const int onScreen = Shown();
    gc.RemoveCash(100);  // to 503: more than 5 from what shows, so a fresh 0.7 s roll
    RunFrames(1);
    // One frame into the new roll the label has to be near its last value; 60 leaves room for that
    // frame's step.
    EXPECT_NEAR(Shown(), onScreen, 60);
    RunFor(0.6);
    EXPECT_NE(Shown(), 503);  // the old roll would have ended by now
    // Brings the new roll to about 0.77 s, just past its end.
    RunFor(0.15);
    EXPECT_EQ(Shown(), 503);
    EXPECT_FLOAT_EQ(counter.currentCash, 503.0f);
}

TEST_F(UICashTextTest, ADestroyedCounterNoLongerListens) {
    GameController& gc = Controller(10);
    UICashText& counter = Counter();
    world().Destroy(counter.gameObject());
    RunFrames(1);
    EXPECT_EQ(EventsManager::Instance->ActionCashChanged.count(), 0);
    gc.AddCashFast(1000);
    RunFor(1.0);
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace wl::test
