/*
 * Runs BasicScalePunch frame by frame in a simulated world and reads its rhythm off the object's
 * scale. The parameterised test collects the times at which the scale reaches its low point, then
 * compares the first time and the gaps with the case's numbers. A last test checks that no tween
 * outlives the object.
 */
#include "core/BasicScalePunch.h"

#include "platform/tween/Tweens.h"
#include "support/WorldFixture.h"

#include <algorithm>
#include <cmath>

namespace wl {
namespace {

using test::WorldFixture;

class BasicScalePunchTest : public WorldFixture {
protected:
    BasicScalePunch& Punch(float iniDelay, float endDelay) {
        BasicScalePunch& punch = Spawn<BasicScalePunch>("Icon", [&](BasicScalePunch& p) {
            p.iniDelay = iniDelay;
            p.endDelay = endDelay;
        });
        // With a scale of 2 the low point is 0.8 * 2 = 1.6, so the checks also show that the punch
        // works relative to the object's own scale.
        punch.transform().SetLocalScale(glm::vec3(2));
        return punch;
    }
    float ScaleX(BasicScalePunch& punch) { return punch.transform().localScale().x; }
};

struct PunchCase {
    float iniDelay;
    float endDelay;
    double firstLow;  // when the first shrink ends
    double period;    // from one shrink's end to the next
};

class BasicScalePunchCycle : public BasicScalePunchTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(BasicScalePunchCycle, ShrinksToFourFifthsAndSpringsBackOnItsRhythm) {
    const PunchCase& c = GetParam();
    BasicScalePunch& punch = Punch(c.iniDelay, c.endDelay);
    // The moments the object rests at 0.8 of its scale (the end of each shrink).
    std::vector<double> lows;
    float largest = 0;
    bool wasLow = false;
    // Six seconds at 60 frames a second: the slower case has lows at 0.9, 3.1 and 5.3 s, enough
    // for two gaps.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        RunFrames(1);
        const float x = ScaleX(punch);
        largest = std::max(largest, x);
        const bool low = std::abs(x - 1.6f) < 1e-4f;
        // Counts a rest of several frames once, by its first frame.
        if (low && !wasLow) lows.push_back(world().time().time());
        wasLow = low;
        // With 0.5 s the limit is 29, so frames 0 to 28 are checked; with 0 it is -1 and none are.
        if (frame < static_cast<int>(c.iniDelay * 60) - 1) {
            EXPECT_FLOAT_EQ(x, 2.0f) << "before its first pulse";
        }
    }
    ASSERT_GE(lows.size(), 2u);
    constexpr double kFrames = 2.5 / 60;  // each tween ends on a frame boundary
    EXPECT_NEAR(lows[0], c.firstLow, kFrames);
    for (size_t i = 1; i < lows.size(); ++i) EXPECT_NEAR(lows[i] - lows[i - 1], c.period, kFrames) << i;
    EXPECT_GT(largest, 2.0f) << "the spring back overshoots (ease-out-elastic)";
}

INSTANTIATE_TEST_SUITE_P(Delays, BasicScalePunchCycle,
                         ::testing::Values(PunchCase{0, 0, 0.4, 1.2},  // no pause: 1.2 s per cycle
                                           PunchCase{0.5f, 1.0f, 0.9, 2.2}),
                         [](const auto& test) {
                             return "Delays" + std::to_string(static_cast<int>(test.param.iniDelay * 1000)) + "msAnd" +
                                    std::to_string(static_cast<int>(test.param.endDelay * 1000)) + "ms";
                         });

TEST_F(BasicScalePunchTest, StopsWithItsObject) {
    BasicScalePunch& punch = Punch(0, 0);
    // Stops inside the first shrink, which ends at 0.4 s, so a tween is running when the object
    // goes.
    RunFor(0.3);
    world().Destroy(punch.gameObject());
    RunFor(2.0);
    EXPECT_EQ(world().tweens().liveCount(), 0u);
}

}  // namespace
}  // namespace wl
