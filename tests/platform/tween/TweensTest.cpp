/*
 * Plays tweens in a test world and checks what objects, callbacks and handles show as time passes.
 * Each fixture test starts tweens through world().tweens(), chains easing, start value, delay or
 * loops onto them, then steps the world with RunFor or RunFrames. Checks made mid-tween leave room
 * for timing error, while end values are mostly compared exactly, so runs go slightly past the
 * nominal end. Callbacks write to locals of the test, which must outlive the frames that call
 * them.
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
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "overshoots";
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f) << "winds up";
    // 1 - (1 - 0.5)^2 = 0.75; an ease-in mistaken for an ease-out would give 0.25.
    EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
}

class TweensTest : public WorldFixture {
protected:
    // Initialised after the base class, so world() is ready, and GoogleTest builds a new fixture,
    // hence a new car, for each test.
    GameObject& car = world().CreateObject("car");
};

TEST_F(TweensTest, EachTargetReachesItsEndValueExactly) {
    GameObject& parent = world().CreateObject("parent");
    // The offset separates world from local space: to stand at world y 2 the child needs local y
    // -8.
    parent.transform().SetPosition({0, 10, 0});
    GameObject& child = world().CreateObject("child", &parent.transform());
    float value = 0;
    world().tweens().Scale(car, {2, 2, 2}, 0.3f).SetEase(Ease::OutBack);
    world().tweens().Move(child, {1, 2, 3}, 0.3f).SetEase(Ease::OutElastic);
    world().tweens().MoveLocalAxis(car, Axis::Z, 4, 0.3f).SetEase(Ease::OutBounce);
    world().tweens().RotateLocal(car, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), 0.3f).SetEase(Ease::InOutBack);
    world().tweens().Value(&car, 5, 9, 0.3f, [&value](float v) { value = v; }).SetEase(Ease::OutCubic);
    RunFor(0.15);
    // Halfway through, the scale must not have jumped to its target already.
    EXPECT_NE(car.transform().localScale(), glm::vec3(2));
    RunFor(0.2);
    EXPECT_EQ(car.transform().localScale(), glm::vec3(2));
    EXPECT_NEAR(glm::distance(child.transform().position(), glm::vec3(1, 2, 3)), 0, 1e-5);
    EXPECT_EQ(car.transform().localPosition().z, 4);
    EXPECT_NEAR(car.transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(world().tweens().liveCount(), 0u);
}

TEST_F(TweensTest, EveryLaneOfAWideTargetFollowsTheCurveFromItsSetStart) {
    // Lane x of every tween is kept apart from the others: each lane must still move on its own.
    static glm::vec4 box{0};
    static const TweenAccessor accessor{[](void*) { return box; }, [](void*, glm::vec4 v) { box = v; }};
    // The box is static because captureless lambdas can reach it only that way, so its value would
    // carry over if the test ran again in one process.
    box = glm::vec4(0);
    world().tweens().Custom(car, &box, accessor, {5, 6, 7, 8}, 0.5f).SetFrom(glm::vec4(1, 2, 3, 4));
    world().tweens().MoveLocal(car, {2, 4, 6}, 0.5f);
    RunFor(0.25);
    // Halfway from 1 to 5 is 3. Starting from the box's own 0 instead of the set start would give
    // 2.5, outside the tolerance.
    EXPECT_NEAR(box.x, 3, 0.15);
    EXPECT_NEAR(box.y, 4, 0.15);
    EXPECT_NEAR(box.z, 5, 0.15);
    EXPECT_NEAR(box.w, 6, 0.15);
    EXPECT_NEAR(glm::distance(car.transform().localPosition(), glm::vec3(1, 2, 3)), 0, 0.2);
    RunFor(0.3);
    EXPECT_EQ(box, glm::vec4(5, 6, 7, 8));
    EXPECT_EQ(car.transform().localPosition(), glm::vec3(2, 4, 6));
}

TEST_F(TweensTest, SurvivorsKeepTheirHandlesAndValuesWhenTheDeadAreSweptAway) {
    // Enough dead tweens that they are swept out between frames, moving the survivors' records:
    // each survivor goes up to its own height and back once.
    std::vector<GameObject*> objects;
    std::vector<Tween> tweens;
    for (int i = 0; i < 600; ++i) {
        objects.push_back(&world().CreateObject("o"));
        tweens.push_back(world().tweens().MoveLocal(*objects.back(), {0, float(i), 0}, 0.5f).SetLoopPingPong(i % 7 == 0 ? 1 : -1));
    }
    for (int i = 0; i < 600; ++i) {
        // Cancelled before any frame has run, so these objects should never leave height 0.
        if (i % 7 != 0) tweens[i].Cancel();
    }
    RunFrames(2);
    // The multiples of 7 from 0 to 595: 595 / 7 + 1 = 86.
    EXPECT_EQ(world().tweens().liveCount(), 86u);
    for (int i = 0; i < 600; i += 7) tweens[i].SetEase(Ease::InOutQuad);  // reached through the moved records
    // Brings the survivors to about 0.48 s of their 0.5 s climb. There InOutQuad is only about
    // 0.3% short of the top, while a straight line would be 4% short and miss the 2% tolerance, so
    // this also shows that the late SetEase took effect.
    RunFor(0.45);
    for (int i = 0; i < 600; i += 7) EXPECT_NEAR(objects[i]->transform().localPosition().y, float(i), 0.02f * float(i)) << i;
    // One loop is a climb and a return, 1 s in all, and the runs add up to just over that.
    RunFor(0.6);
    for (int i = 0; i < 600; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(tweens[i].IsAlive());
        if (i % 7 == 0) {
            EXPECT_EQ(objects[i]->transform().localPosition().y, 0) << "there and back once";
        } else {
            EXPECT_LT(objects[i]->transform().localPosition().y, 0.01f * float(i) + 0.01f) << "stopped early";
        }
    }
}

TEST_F(TweensTest, CompletesAfterItsDurationCountedFromTheNextFrame) {
    int done = 0;
    world().tweens().Scale(car, {0, 0, 0}, 0.2f).OnComplete([&done] { ++done; });
    // At 60 frames a second this is exactly 0.2 s, so the very first frame must already count
    // towards the duration.
    RunFrames(12);
    EXPECT_EQ(done, 1);
}

TEST_F(TweensTest, ADelayHoldsTheStartAndTheStartValueIsReadWhenItBegins) {
    world().tweens().MoveLocalAxis(car, Axis::Y, 10, 0.5f).SetDelay(0.5f);
    RunFor(0.25);
    car.transform().SetLocalPosition({0, 2, 0});  // moved while the tween waits
    RunFor(0.25);
    EXPECT_NEAR(car.transform().localPosition().y, 2, 0.2);
    RunFor(0.25);
    // Halfway from 2 to 10 is 6; a start value read before the wait would be 0 and give 5.
    EXPECT_NEAR(car.transform().localPosition().y, 6, 0.2);
    RunFor(0.3);
    EXPECT_EQ(car.transform().localPosition().y, 10);
}

TEST_F(TweensTest, PingPongGoesBackAndForthWithoutEnd) {
    int done = 0;
    // Without a count the loop has no end, so OnComplete must never run.
    world().tweens().MoveLocalAxis(car, Axis::Y, 1, 0.5f).SetLoopPingPong().OnComplete([&done] { ++done; });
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
    // Two loops of 0.1 s out and 0.1 s back take 0.4 s. Completion is reported once for the whole
    // run, not per loop.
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
    // Ends both of the car's tweens at once; the tween on the other object must carry on to its
    // end.
    world().tweens().Cancel(car);
    RunFor(1);
    EXPECT_EQ(steps, stepsBefore);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(kept.IsAlive());  // it completed
    EXPECT_EQ(other.transform().localScale(), glm::vec3(2));

    world().tweens().Value(&other, 0, 1, 1, [&steps](float) { ++steps; }).OnComplete([&done] { ++done; });
    // Destroyed before the tween's first frame: the tween must go with its owner and not report
    // completion.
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
    // Cancelling leaves x where it was, near 0.5, without snapping to either end, and the y tween
    // on the same object is unaffected.
    EXPECT_LT(car.transform().localPosition().x, 0.6f);
    EXPECT_EQ(car.transform().localPosition().y, 1);
}

TEST_F(TweensTest, ACompletionCanChainTheNextTween) {
    // The pulse of a scale punch: down, then back up, then again.
    std::function<void()> pulse;
    int pulses = 0;
    pulse = [&] {
        ++pulses;
        // New tweens are started from inside a completion callback, while the tweens are being
        // updated. The lambdas refer to pulse by reference, which lets it name itself, so it has
        // to stay in scope while the world runs.
        world().tweens().Scale(car, {0.8f, 0.8f, 0.8f}, 0.4f).SetEase(Ease::InBack).OnComplete([&] {
            world().tweens().Scale(car, {1, 1, 1}, 0.8f).SetEase(Ease::OutElastic).OnComplete(pulse);
        });
    };
    pulse();
    // A pulse lasts 0.4 + 0.8 = 1.2 s, so pulse runs at about 0, 1.2, 2.4 and 3.6 s: four calls.
    // The extra 0.1 s absorbs frame rounding at the hand-overs.
    RunFor(1.2 * 3 + 0.1);
    EXPECT_EQ(pulses, 4);
}

}  // namespace
}  // namespace wl
