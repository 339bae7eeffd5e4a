/*
 * Tests scripts that play chained steps into the input as frames run, so that game code sees them
 * as real fingers and keys. A script is idle once its last step has played. Clear drops the
 * remaining steps and lets go of what the script holds.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/ui/UIFixture.h"

#include <gtest/gtest.h>

namespace wl::test {
namespace {

using ScriptedInputTest = UIFixture;

TEST_F(ScriptedInputTest, AScriptedDragReachesItsEndAndIsRoutedLikeAFinger) {
    Canvas& canvas = MakeCanvas();
    auto& pad = MakeImage(canvas, "Pad", {0, 0}, {1080, 1920}).gameObject().AddComponent<PointerRecorder>();
    input().dragThreshold = 5.0f;  // every 10 px step counts, whatever the float rounding
    ScriptedInput script(input());
    script.Down(7, {100, 100}).DragTo(7, {100, 400}, 0.5f).Up(7);

    RunFrames(1);
    EXPECT_TRUE(input().IsPointerDown(7));
    // The first frame played the down and this half second the drag, so the up is still to come.
    RunFor(0.5);
    EXPECT_EQ(input().PointerPosition(7), glm::vec2(100, 400));
    EXPECT_FALSE(script.idle());
    RunFrames(1);
    EXPECT_TRUE(script.idle());
    EXPECT_EQ(input().touchCount(), 0);

    // Stops the test here on too few events, since front and back need a non-empty list.
    ASSERT_GE(pad.received.size(), 3u);
    EXPECT_EQ(pad.events.front(), "down 7");
    EXPECT_EQ(pad.events.back(), "up 7");
    glm::vec2 dragged(0.0f);
    for (const PointerEvent& event : pad.received) dragged += event.delta;
    EXPECT_NEAR(dragged.y, 300.0f, 1e-3f);  // 30 moves of 10 px
    // One down, 30 drags and one up.
    EXPECT_EQ(pad.events.size(), 32u);
}

TEST_F(ScriptedInputTest, APressedKeyIsHeldForItsFramesThenReleased) {
    ScriptedInput script(input());
    script.WaitFrames(2).PressKey(Key::W, 3);
    std::vector<bool> held;
    std::vector<bool> down;
    for (int i = 0; i < 7; ++i) {
        RunFrames(1);
        held.push_back(input().GetKey(Key::W));
        down.push_back(input().GetKeyDown(Key::W));
    }
    // Frames 0 and 1 wait, 2 to 4 hold the key, and 5 shows it released.
    EXPECT_EQ(held, (std::vector<bool>{false, false, true, true, true, false, false}));
    EXPECT_EQ(down, (std::vector<bool>{false, false, true, false, false, false, false}));
    EXPECT_EQ(input().GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(ScriptedInputTest, WaitLastsItsSecondsAndClearLetsGo) {
    ScriptedInput script(input());
    // The script has no step that releases Left, so only Clear can.
    script.Down(0, {10, 10}).HoldKey(Key::Left).Wait(0.25f).Up(0);
    RunFrames(2);
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), -1.0f);
    RunFor(0.25);
    EXPECT_TRUE(input().IsPointerDown(0));  // the wait is just over; the up comes next frame
    script.Clear();
    RunFrames(1);
    EXPECT_TRUE(script.idle());
    EXPECT_FALSE(input().IsPointerDown(0));
    EXPECT_FALSE(input().GetKey(Key::Left));
}

TEST_F(ScriptedInputTest, AScriptMayOutliveItsWorld) {
    auto script = std::make_unique<ScriptedInput>(input());
    // The long wait keeps the finger down and the script unfinished when the world goes.
    script->Down(0, {1, 1}).Wait(10.0f);
    RunFrames(1);
    ResetWorld({});
    script.reset();  // nothing to reach: the input went with the world
    SUCCEED();
}

}  // namespace
}  // namespace wl::test
