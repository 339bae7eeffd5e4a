/*
 * Feeds pointer events to buttons on a test canvas and checks when they count as a tap. A press,
 * its moves and its release are queued on the input and handled when a frame runs, so the checks
 * come after RunFrames or the fixture's Tap. MakeButton adds a first handler that counts into the
 * given variable; tests add more handlers, groups or a scroll view around the button to see who
 * gets the tap.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace wl::test {
namespace {

using ButtonTest = UIFixture;

TEST_F(ButtonTest, ATapCallsTheHandlersThatAreSwitchedOn) {
    Canvas& canvas = MakeCanvas();
    int first = 0;
    Button& button = MakeButton(canvas, "Buy", {100, 100}, {200, 100}, first);
    int second = 0;
    const uint32_t secondId = button.AddListener([&second] { ++second; });

    Tap({150, 150});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // Switching a listener off keeps it under its id, so it can be switched on again. Removing it
    // is final.
    button.SetListenerEnabled(secondId, false);
    Tap({150, 150});
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);

    button.SetListenerEnabled(secondId, true);
    button.RemoveListener(secondId);
    Tap({150, 150});
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 1);
}

TEST_F(ButtonTest, AButtonThatIsSwitchedOffIgnoresTaps) {
    struct Case {
        const char* what;
        std::function<void(Button&, CanvasGroup&)> switchOff;
        bool refusesClickFromCode;  // a group that only lets pointers through still lets code click
    };
    // Each entry switches off one thing between the pointer and the button, on the button itself
    // or on the group around it.
    const Case cases[] = {
        {"not interactable", [](Button& b, CanvasGroup&) { b.interactable = false; }, true},
        {"component disabled", [](Button& b, CanvasGroup&) { b.SetEnabled(false); }, true},
        {"object inactive", [](Button& b, CanvasGroup&) { b.gameObject().SetActive(false); }, true},
        {"group not interactable", [](Button&, CanvasGroup& g) { g.interactable = false; }, true},
        {"group blocks no raycasts", [](Button&, CanvasGroup& g) { g.blocksRaycasts = false; }, false},
    };
    for (const Case& c : cases) {
        Canvas& canvas = MakeCanvas();
        RectTransform& panel = MakeRect(canvas, "Panel", {0, 0}, {1080, 1920});
        CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
        int clicks = 0;
        Button& button = MakeButton(panel, "Button", {100, 100}, {200, 200}, clicks);
        c.switchOff(button, group);
        Tap({200, 200});
        EXPECT_EQ(clicks, 0) << c.what;
        // Has to follow the check of clicks, because in the last case Click succeeds and would
        // raise the count.
        EXPECT_EQ(button.Click(), !c.refusesClickFromCode) << c.what;
        // The button counts into a variable of this loop pass and lies where the next one will be,
        // so it has to be gone before the next case starts.
        world().Destroy(canvas.gameObject());
        RunFrames(1);
    }
}

TEST_F(ButtonTest, ReleasingOutsideTheButtonIsNoTap) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas, "Button", {100, 100}, {200, 200}, clicks);
    input().PointerDown(0, {150, 150});
    // The button covers 100 to 300 both ways, so the finger is well outside when it lifts.
    input().PointerMove(0, {700, 700});
    input().PointerUp(0, {700, 700});
    RunFrames(1);
    EXPECT_EQ(clicks, 0);
    Tap({299, 299});  // the border still counts
    EXPECT_EQ(clicks, 1);
    input().PointerDown(0, {150, 150});
    input().PointerMove(0, {250, 250});  // a long move that stays on the button still taps
    input().PointerUp(0, {250, 250});
    RunFrames(1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, DraggingAScrollViewDoesNotTapTheButtonUnderTheFinger) {
    Canvas& canvas = MakeCanvas();
    RectTransform& view = MakeRect(canvas, "View", {0, 0}, {1080, 1000});
    MakeImage(view, "Back", {0, 0}, {1080, 1000});
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    // With the content at -1000 and the node at 1100 inside it, the button covers 100 to 400 in
    // the view. The finger moves from 200 to 260 and stays on it, so only the scroll view taking
    // over the drag can prevent the tap.
    RectTransform& content = MakeRect(view, "Content", {0, -1000}, {1080, 2000});
    scroll.content = &content;
    int clicks = 0;
    MakeButton(content, "Node", {100, 1100}, {300, 300}, clicks);

    input().PointerDown(0, {200, 200});
    input().PointerMove(0, {200, 260});
    input().PointerUp(0, {200, 260});
    RunFrames(1);
    EXPECT_EQ(clicks, 0);
    // The content follows the finger: -1000 + 60 = -940.
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, -940.0f);
}

TEST_F(ButtonTest, AHandlerMayRemoveItselfOrDestroyTheButtonMidTap) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton(canvas, "Close", {0, 0}, {200, 200}, clicks);
    int later = 0;
    // Second of three handlers: it clears the list and destroys the button while the tap is still
    // going through them.
    button.AddListener([&] {
        button.RemoveAllListeners();
        world().Destroy(button.gameObject());
    });
    button.AddListener([&later] { ++later; });
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(later, 1);  // the tap runs over the list as it was
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ButtonTest, PressFeedbackDipsTheScaleWhileHeld) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton(canvas, "Button", {100, 100}, {200, 200}, clicks);
    // While held, the button shrinks from 200 to 180 units. The release must still be judged by
    // the full size, or a press near the edge would be lost through the button's own animation.
    button.pressedScale = 0.9f;
    input().PointerDown(0, {200, 200});
    RunFrames(1);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 0.9f);
    input().PointerUp(0, {295, 295});  // inside the full-size button, outside the dipped one
    RunFrames(1);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace wl::test
