/*
 * Checks when the scheduler resumes timed coroutines, in what order, and what ends them early. A
 * recording component supplies most of the sequences and notes each step with its frame number;
 * the fixture advances the world by frames or seconds, and the tests then read the record.
 * Starting a sequence runs it at once up to its first wait, so steps can appear before any frame
 * has run.
 */
#include "platform/sequence/Scheduler.h"
#include "support/WorldFixture.h"

#include <gmock/gmock.h>

namespace wl {
namespace {

using ::testing::ElementsAre;
using test::WorldFixture;

class Steps : public Component {
public:
    std::vector<std::string> steps;
    std::vector<long> frames;

    // Each step is marked before its wait, so a count of n gives n steps and n waits, with "done"
    // one full wait after the last step.
    Sequence Counting(int count, float wait) {
        for (int i = 0; i < count; ++i) {
            Mark("step" + std::to_string(i));
            co_await Wait(wait);
        }
        Mark("done");
    }
    Sequence Inner() {
        Mark("inner-begin");
        co_await Wait(0.1f);
        Mark("inner-end");
    }
    Sequence Outer() {
        Mark("outer-begin");
        co_await Inner();
        Mark("outer-end");
    }
    // The wait comes first so that the failure happens when the scheduler resumes the sequence,
    // not inside StartSequence. Using the empty Ref throws before Mark is entered, so nothing is
    // recorded.
    Sequence Throws() {
        co_await Wait(0.05f);
        Ref<Steps> nothing;
        Mark(nothing->steps.front());
        Mark("unreachable");
    }
    // The stop is requested while the coroutine is still running, so it goes on to its next
    // suspension and is not resumed from there. It must be started under the name "self" for the
    // stop to find it.
    Sequence StopsItself() {
        Mark("before");
        StopSequence("self");
        co_await NextFrame();
        Mark("after");
    }

    // Both lists grow together, so frames[i] belongs to steps[i]. Clearing only one of them breaks
    // that pairing.
    void Mark(std::string step) {
        steps.push_back(std::move(step));
        frames.push_back(world().time().frameCount());
    }
};

class SchedulerTest : public WorldFixture {
protected:
    Steps& steps = Spawn<Steps>();
};

TEST_F(SchedulerTest, RunsAtOnceUpToTheFirstWaitAndResumesInTheFirstFrameAfterItsTime) {
    RunFrames(1);  // frame 1
    steps.StartSequence(steps.Counting(2, 0.1f));
    EXPECT_THAT(steps.steps, ElementsAre("step0"));
    RunFrames(5);  // frames 2..6: 6 frames of 1/60 s is 0.1 s, reached at frame 7
    EXPECT_THAT(steps.steps, ElementsAre("step0"));
    RunFrames(1);
    EXPECT_THAT(steps.steps, ElementsAre("step0", "step1"));
    // The wait began in frame 1 and lasts six frames of 1/60 s, hence 1 + 6 = 7.
    EXPECT_EQ(steps.frames[1], 7);
    RunFor(0.1);
    EXPECT_THAT(steps.steps, ElementsAre("step0", "step1", "done"));
    EXPECT_EQ(world().scheduler().runningCount(), 0u);
}

TEST_F(SchedulerTest, ManyRepeatingWaitsResumeOncePerPeriodEach) {
    class Ticker : public Component {
    public:
        int ticks = 0;
        Sequence Loop() {
            for (;;) {
                co_await Wait(0.25f);
                ++ticks;
            }
        }
    };
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 50; ++i) {
        Ticker& t = Spawn<Ticker>();
        t.StartSequence(t.Loop());
        tickers.push_back(&t);
        RunFrames(1);  // staggered starts spread the waits over many time buckets
    }
    RunFor(100);  // long enough to go round the scheduler's calendar of buckets several times
    // 100 s at 0.25 s a tick gives 400. The first tickers also ran during the staggered starts, up
    // to 50 frames or about 0.83 s, which adds some three ticks. Waking one frame late each time
    // would stretch 15 frames to 16 and give only about 375.
    for (Ticker* t : tickers) EXPECT_NEAR(t->ticks, 400, 4);
    EXPECT_EQ(world().scheduler().runningCount(), 50u);
}

TEST_F(SchedulerTest, LongWaitsAndARestartedSlotResumeOnTimeAndInTheOrderTheyBegan) {
    class Sleeper : public Component {
    public:
        // The log is shared by all the sequences and belongs to the test, so its order is the
        // order in which they resumed.
        std::vector<std::pair<std::string, double>>* log = nullptr;
        Sequence Sleep(std::string name, float seconds) {
            co_await Wait(seconds);
            log->emplace_back(std::move(name), world().time().time());
        }
    };
    std::vector<std::pair<std::string, double>> log;
    Sleeper& sleeper = Spawn<Sleeper>();
    sleeper.log = &log;
    RunFrames(1);
    const double start = world().time().time();
    // Beyond the calendar's horizon (about 34 s) waits go to a heap first; a and c tie.
    sleeper.StartSequence(sleeper.Sleep("a", 50), "a");
    sleeper.StartSequence(sleeper.Sleep("b", 0.5f), "b");
    sleeper.StartSequence(sleeper.Sleep("c", 50), "c");
    sleeper.StartSequence(sleeper.Sleep("d", 40), "d");
    // A sequence stopped while it waits frees its slot at once; the next one takes the slot, and
    // the old wait's entry must not wake it early.
    sleeper.StartSequence(sleeper.Sleep("stopped", 0.3f), "e");
    // "stopped" was due at 0.3 s and "f" is due at 1 s, so a leftover entry waking the reused slot
    // would show as "f" finishing too soon.
    sleeper.StopSequence("e");
    sleeper.StartSequence(sleeper.Sleep("f", 1), "f");
    RunFor(51);
    // Six sequences were started, but the stopped one must not log anything.
    ASSERT_EQ(log.size(), 5u);
    const std::pair<const char*, double> expected[] = {{"b", 0.5}, {"f", 1}, {"d", 40}, {"a", 50}, {"c", 50}};
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(log[i].first);
        EXPECT_EQ(log[i].first, expected[i].first);
        // A wait may not end early, apart from a millisecond for rounding, and must end less than
        // one frame late.
        EXPECT_GE(log[i].second - start, expected[i].second - 1e-3);
        EXPECT_LT(log[i].second - start, expected[i].second + kFrame);
    }
    EXPECT_EQ(world().scheduler().runningCount(), 0u);
}

TEST_F(SchedulerTest, AZeroWaitResumesInTheNextFrame) {
    RunFrames(1);
    // Even a wait of zero suspends: "step0" falls in frame 1 and "done" in frame 2, not both at
    // once.
    steps.StartSequence(steps.Counting(1, 0));
    RunFrames(1);
    EXPECT_THAT(steps.frames, ElementsAre(1, 2));
}

TEST_F(SchedulerTest, StoppingByNameStopsOnlyThatName) {
    steps.StartSequence(steps.Counting(10, 0.1f), "a");
    steps.StartSequence(steps.Counting(10, 0.1f), "b");
    steps.StopSequence("a");
    RunFor(0.35);
    // b ran step0..step3; a only its first step.
    EXPECT_EQ(std::count(steps.steps.begin(), steps.steps.end(), "step0"), 2);
    // By 0.35 s the steps at 0, 0.1, 0.2 and 0.3 s have run, so a single "step3" shows that only
    // one of the two went on.
    EXPECT_EQ(std::count(steps.steps.begin(), steps.steps.end(), "step3"), 1);
    steps.StopAllSequences();
    // The remaining sequence still has steps to come, so an unchanged count over the next 0.5 s
    // shows that it was stopped.
    const size_t before = steps.steps.size();
    RunFor(0.5);
    EXPECT_EQ(steps.steps.size(), before);
}

TEST_F(SchedulerTest, SequencesEndWithTheirComponentAndWithTheirObjectsDeactivation) {
    steps.StartSequence(steps.Counting(10, 0.1f));
    steps.gameObject().SetActive(false);
    // No frame has run since the deactivation, so the sequence must end within SetActive itself.
    // Destruction below is given one frame to take effect.
    EXPECT_EQ(world().scheduler().runningCount(), 0u);
    steps.gameObject().SetActive(true);
    steps.StartSequence(steps.Counting(10, 0.1f));
    world().Destroy(steps.gameObject());
    RunFrames(1);
    EXPECT_EQ(world().scheduler().runningCount(), 0u);
}

TEST_F(SchedulerTest, ANestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
    steps.StartSequence(steps.Outer(), "outer");
    EXPECT_THAT(steps.steps, ElementsAre("outer-begin", "inner-begin"));
    // 0.12 s is just past the inner wait of 0.1 s, and the outer sequence goes on without a wait
    // of its own.
    RunFor(0.12);
    EXPECT_THAT(steps.steps, ElementsAre("outer-begin", "inner-begin", "inner-end", "outer-end"));

    steps.steps.clear();
    steps.StartSequence(steps.Outer(), "outer");
    // The outer sequence is suspended inside the inner one here. Stopping it by name must take the
    // inner one along, or "inner-end" would still appear within the 0.2 s.
    steps.StopSequence("outer");
    RunFor(0.2);
    EXPECT_THAT(steps.steps, ElementsAre("outer-begin", "inner-begin"));
}

TEST_F(SchedulerTest, AFailingSequenceIsLoggedAndStopped) {
    steps.StartSequence(steps.Throws());
    RunFor(0.1);
    EXPECT_TRUE(steps.steps.empty());
    EXPECT_TRUE(Logged("timed sequence stopped", LogLevel::Error));
    // A failed sequence must also leave the running count, not just stop making progress.
    EXPECT_EQ(world().scheduler().runningCount(), 0u);
}

TEST_F(SchedulerTest, ASequenceCanStopItself) {
    steps.StartSequence(steps.StopsItself(), "self");
    RunFrames(2);
    EXPECT_THAT(steps.steps, ElementsAre("before"));
    EXPECT_EQ(world().scheduler().runningCount(), 0u);
}

TEST_F(SchedulerTest, InvokeRunsOnceAfterItsDelay) {
    int calls = 0;
    steps.Invoke(0.5f, [&calls] { ++calls; });
    // The checks fall at 0.45 s, before the delay is over, at 0.55 s, just after it, and at 1.55
    // s, where a repeating call would have run again.
    RunFor(0.45);
    EXPECT_EQ(calls, 0);
    RunFor(0.1);
    EXPECT_EQ(calls, 1);
    RunFor(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace wl
