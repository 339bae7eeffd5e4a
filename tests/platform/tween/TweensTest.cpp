/*
 * Checks the easing curves on their own, then the tweens that use them to move, scale and rotate
 * objects or feed a callback. A tween is created through world().tweens(), set up by chained calls
 * and advanced by the frames a test runs. At 60 frames a second 0.1 s is six frames, and the
 * tolerances allow for a value being about a frame off. liveCount shows whether finished,
 * cancelled or orphaned tweens are really gone.
 */
#include "platform/tween/Tweens.h"
#include "support/WorldFixture.h"

namespace wl {
namespace {

using test::WorldFixture;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    const Ease curves[] = {Ease::Linear,    Ease::OutQuad, Ease::OutCubic,  Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutSine,
                           Ease::OutBack,   Ease::InBack,  Ease::InOutBack, Ease::OutElastic, Ease::OutBounce};
    for (Ease ease : curves) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-5);
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-5);
    }
    // Only the two ends are fixed. In between, the Back curves leave the range 0 to 1, so callers
    // must not rely on values staying inside it.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "overshoots";
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f) << "winds up";
    // 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
}

class TweensTest : public WorldFixture {
protected:
    GameObject& car = world().CreateObject("car");
};

TEST_F(TweensTest, EachTargetReachesItsEndValueExactly) {
    GameObject& parent = world().CreateObject("parent");
    // The raised parent tells world from local space: Move aims at a world position, so the
    // child's local y has to end at -8 for its world y to be 2.
    parent.transform().SetPosition({0, 10, 0});
    GameObject& child = world().CreateObject("child", &parent.transform());
    float value = 0;
    world().tweens().Scale(car, {2, 2, 2}, 0.3f).SetEase(Ease::OutBack);
    world().tweens().Move(child, {1, 2, 3}, 0.3f).SetEase(Ease::OutElastic);
    world().tweens().MoveLocalAxis(car, Axis::Z, 4, 0.3f).SetEase(Ease::OutBounce);
    world().tweens().RotateLocal(car, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), 0.3f).SetEase(Ease::InOutBack);
    world().tweens().Value(&car, 5, 9, 0.3f, [&value](float v) { value = v; }).SetEase(Ease::OutCubic);
    RunFor(0.15);
    EXPECT_NE(car.transform().localScale(), glm::vec3(2));
    RunFor(0.2);
    // Compared exactly, as are the z position and the value below, because a tween has to land on
    // its end value. The child's position goes through its parent and the rotation through Euler
    // angles, so those two allow rounding.
    EXPECT_EQ(car.transform().localScale(), glm::vec3(2));
    EXPECT_NEAR(glm::distance(child.transform().position(), glm::vec3(1, 2, 3)), 0, 1e-5);
    EXPECT_EQ(car.transform().localPosition().z, 4);
    EXPECT_NEAR(car.transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(world().tweens().liveCount(), 0u);
}

TEST_F(TweensTest, CompletesAfterItsDurationCountedFromTheNextFrame) {
    int done = 0;
    world().tweens().Scale(car, {0, 0, 0}, 0.2f).OnComplete([&done] { ++done; });
    // 0.2 s is exactly 12 frames, so the frame that reaches the duration must also complete the
    // tween.
    RunFrames(12);
    EXPECT_EQ(done, 1);
}

TEST_F(TweensTest, ADelayHoldsTheStartAndTheStartValueIsReadWhenItBegins) {
    world().tweens().MoveLocalAxis(car, Axis::Y, 10, 0.5f).SetDelay(0.5f);
    RunFor(0.25);
    car.transform().SetLocalPosition({0, 2, 0});  // moved while the tween waits
    RunFor(0.25);
    EXPECT_NEAR(car.transform().localPosition().y, 2, 0.2);
    // Now halfway from 2 to 10, which is 6. Had the start value been read at creation, y would be
    // about 5 and outside the tolerance.
    RunFor(0.25);
    EXPECT_NEAR(car.transform().localPosition().y, 6, 0.2);
    RunFor(0.3);
    EXPECT_EQ(car.transform().localPosition().y, 10);
}

TEST_F(TweensTest, PingPongGoesBackAndForthWithoutEnd) {
    int done = 0;
    world().tweens().MoveLocalAxis(car, Axis::Y, 1, 0.5f).SetLoopPingPong().OnComplete([&done] { ++done; });
    // Each leg takes 0.5 s, so y is 1 at 0.5 s, 0 at 1 s and 0.5 at 1.25 s. One frame moves it by
    // 1/30, just under the tolerance of 0.04.
    RunFor(0.5);
    EXPECT_NEAR(car.transform().localPosition().y, 1, 0.04);
    RunFor(0.5);
    EXPECT_NEAR(car.transform().localPosition().y, 0, 0.04);
    RunFor(0.25);
    EXPECT_NEAR(car.transform().localPosition().y, 0.5, 0.04);
    RunFor(10);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(world().tweens().liveCount(), 1u);
}

TEST_F(TweensTest, AFinitePingPongEndsBackAtItsStart) {
    int done = 0;
    world().tweens().MoveLocalAxis(car, Axis::X, 3, 0.1f).SetLoopPingPong(2).OnComplete([&done] { ++done; });
    // Outlasts two full round trips of 0.1 s each way, 0.4 s in all.
    RunFor(0.45);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(car.transform().localPosition().x, 0);
}

TEST_F(TweensTest, CancellingOrDestroyingTheObjectEndsItsTweensSilently) {
    int steps = 0;
    int done = 0;
    GameObject& other = world().CreateObject("other");
    world().tweens().Scale(car, {3, 3, 3}, 1).OnUpdate([&steps](float) { ++steps; }).OnComplete([&done] { ++done; });
    world().tweens().Move(car, {3, 3, 3}, 1).OnComplete([&done] { ++done; });
    Tween kept = world().tweens().Scale(other, {2, 2, 2}, 1);
    RunFor(0.5);
    const int stepsBefore = steps;
    // Ends both of the car's tweens without their completion callbacks and leaves the other
    // object's tween running to its end.
    world().tweens().Cancel(car);
    RunFor(1);
    EXPECT_EQ(steps, stepsBefore);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(kept.IsAlive());  // it completed
    EXPECT_EQ(other.transform().localScale(), glm::vec3(2));

    // The callback touches no object, yet the tween belongs to other and must end when that is
    // destroyed.
    world().tweens().Value(&other, 0, 1, 1, [&steps](float) { ++steps; }).OnComplete([&done] { ++done; });
    world().Destroy(other);
    RunFor(2);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(world().tweens().liveCount(), 0u);
}

TEST_F(TweensTest, OneTweenCanBeCancelledByItsHandleLater) {
    Tween a = world().tweens().MoveLocalAxis(car, Axis::X, 1, 1);
    world().tweens().MoveLocalAxis(car, Axis::Y, 1, 1);
    RunFor(0.5);
    a.Cancel();
    EXPECT_FALSE(a.IsAlive());
    RunFor(1);
    // Cancelled halfway, x stops near 0.5 and does not jump to its end value, while the y tween on
    // the same object carries on.
    EXPECT_LT(car.transform().localPosition().x, 0.6f);
    EXPECT_EQ(car.transform().localPosition().y, 1);
}

TEST_F(TweensTest, ACompletionCanChainTheNextTween) {
    // The pulse of a scale punch: down, then back up, then again.
    std::function<void()> pulse;
    int pulses = 0;
    // Refers to itself through the variable declared above, so each finished pair of tweens starts
    // the next. The captures are references to locals and hold only while the test body runs.
    pulse = [&] {
        ++pulses;
        world().tweens().Scale(car, {0.8f, 0.8f, 0.8f}, 0.4f).SetEase(Ease::InBack).OnComplete([&] {
            world().tweens().Scale(car, {1, 1, 1}, 0.8f).SetEase(Ease::OutElastic).OnComplete(pulse);
        });
    };
    pulse();
    // One pulse takes 0.4 + 0.8 = 1.2 s, so pulses start at about 0, 1.2, 2.4 and 3.6 s. The extra
    // 0.1 s lets the fourth begin.
    RunFor(1.2 * 3 + 0.1);
    EXPECT_EQ(pulses, 4);
}

}  // namespace
}  // namespace wl
