#include "support/WorldFixture.h"

#include <functional>

namespace wl {
namespace {

using test::WorldFixture;

// Counts its hooks; idles when told to, as a component with nothing to do would.
class Sleeper : public Component {
public:
    int updates = 0;
    int lateUpdates = 0;
    std::function<void()> onUpdate;

    void Update() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { ++lateUpdates; }
    void Sleep(bool idle) { SetIdle(idle); }
    bool asleep() const { return idle(); }
};

class IdleComponentTest : public WorldFixture {
protected:
    Sleeper& Make() { return Spawn<Sleeper>("Sleeper"); }
};

TEST_F(IdleComponentTest, AnIdleComponentSitsOutBothStepsUntilWoken) {
    Sleeper& s = Make();
    RunFrames(2);
    EXPECT_EQ(s.updates, 2);
    s.Sleep(true);
    RunFrames(3);
    EXPECT_EQ(s.updates, 2);
    EXPECT_EQ(s.lateUpdates, 2);
    s.Sleep(false);
    RunFrames(1);
    EXPECT_EQ(s.updates, 3);
    EXPECT_EQ(s.lateUpdates, 3);
}

// Where the wake comes from in the step decides the frame, exactly as for a busy component that
// did nothing: a wake from an earlier entry runs it in the same step, from a later one next frame.
TEST_F(IdleComponentTest, AWakeDuringTheStepRunsItWhereABusyOneWouldHaveRun) {
    struct Case {
        bool wakerFirst;
        int updatesOnTheWakingFrame;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        ResetWorld({.seed = 1});
        Sleeper* waker = c.wakerFirst ? &Make() : nullptr;
        Sleeper& sleeper = Make();
        if (!waker) waker = &Make();
        RunFrames(1);
        sleeper.Sleep(true);
        sleeper.updates = 0;
        waker->onUpdate = [&] { sleeper.Sleep(false); };
        RunFrames(1);
        EXPECT_EQ(sleeper.updates, c.updatesOnTheWakingFrame) << "waker first: " << c.wakerFirst;
        waker->onUpdate = nullptr;
        RunFrames(1);
        EXPECT_EQ(sleeper.updates, c.updatesOnTheWakingFrame + 1) << "waker first: " << c.wakerFirst;
    }
}

TEST_F(IdleComponentTest, DisablingAndEnablingNeitherWakesNorForgetsIdleness) {
    Sleeper& s = Make();
    RunFrames(1);
    s.Sleep(true);
    s.SetEnabled(false);
    s.SetEnabled(true);
    s.gameObject().SetActive(false);
    s.gameObject().SetActive(true);
    RunFrames(2);
    EXPECT_EQ(s.updates, 1);
    EXPECT_TRUE(s.asleep());
    // ...and a component woken while disabled still waits for its enable.
    s.SetEnabled(false);
    s.Sleep(false);
    RunFrames(1);
    EXPECT_EQ(s.updates, 1);
    s.SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(s.updates, 2);
}

TEST_F(IdleComponentTest, OneIdledBeforeItsStartStillStartsAndWakesLater) {
    Sleeper& s = Spawn<Sleeper>("Sleeper", [](Sleeper& made) { made.Sleep(true); });
    RunFrames(2);
    EXPECT_EQ(s.updates, 0);
    s.Sleep(false);
    RunFrames(1);
    EXPECT_EQ(s.updates, 1);
}

}  // namespace
}  // namespace wl
