/*
 * Checks how raw key and pointer events become per-frame input state and calls on components.
 * Tests feed events into input(), and RunFrames or Tap then lets them be processed; axes, key
 * states and touches are read afterwards. For pointers, PointerRecorder components note what
 * reached them, which shows the chosen target. The routing tests cover stacking order, climbing to
 * a parent, drags, several fingers, fallbacks, and targets that throw or vanish.
 */
#include "platform/input/Input.h"

#include "platform/camera/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace wl::test {
namespace {

using InputTest = UIFixture;

// Each axis is the sum of its two directions, kept within -1 and 1. D with S, for example, reads 1
// across and -1 up.
TEST_F(InputTest, AxesReadMinusOneZeroOrOneFromArrowsAndWasd) {
    struct Case {
        std::initializer_list<Key> held;
        float horizontal;
        float vertical;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{Key::Right}, 1, 0},
        {{Key::A}, -1, 0},
        {{Key::W}, 0, 1},
        {{Key::Down}, 0, -1},
        {{Key::D, Key::S}, 1, -1},
        {{Key::Left, Key::Right}, 0, 0},  // both ways at once cancel
        {{Key::Up, Key::W}, 0, 1},        // two keys of one way still read 1
        {{Key::Q, Key::Space}, 0, 0},
    };
    for (const Case& c : cases) {
        for (Key key : c.held) input().KeyDown(key);
        RunFrames(1);
        EXPECT_EQ(input().GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(input().GetAxisRaw("Vertical"), c.vertical);
        // Lets go of everything and runs a frame, so that keys from one case are not still held in
        // the next.
        input().ReleaseAllKeys();
        RunFrames(1);
    }
}

// GetKeyDown and GetKeyUp hold for a single frame, while GetKey stays true from the press until
// the release is processed.
TEST_F(InputTest, KeyDownIsReportedOnlyInTheFrameItHappened) {
    input().KeyDown(Key::Space);
    RunFrames(1);
    EXPECT_TRUE(input().GetKeyDown(Key::Space));
    EXPECT_TRUE(input().GetKey(Key::Space));
    RunFrames(1);
    EXPECT_FALSE(input().GetKeyDown(Key::Space));
    EXPECT_TRUE(input().GetKey(Key::Space));
    input().KeyUp(Key::Space);
    RunFrames(1);
    EXPECT_TRUE(input().GetKeyUp(Key::Space));
    EXPECT_FALSE(input().GetKey(Key::Space));
}

TEST_F(InputTest, AnUnknownAxisReadsZeroAndSaysWhichNamesExist) {
    // A real axis is pushed at the same time, so a zero below cannot come from idle keys.
    input().KeyDown(Key::Right);
    RunFrames(1);
    EXPECT_EQ(input().GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_TRUE(Logged("\"Horizontal\"", LogLevel::Warning));
}

// Neither a KeyUp nor a PointerUp is sent. Losing focus alone must release the key and end the
// press, and the pad still receives its "up 3" so that it is not left pressed.
TEST_F(InputTest, LosingFocusLetsGoOfKeysAndFingers) {
    Canvas& canvas = MakeCanvas();
    auto& recorder = MakeImage(canvas, "Pad", {0, 0}, {1080, 1920}).gameObject().AddComponent<PointerRecorder>();
    input().KeyDown(Key::W);
    input().PointerDown(3, {500, 500});
    RunFrames(1);
    world().SetFocus(false);
    RunFrames(1);
    EXPECT_FALSE(input().GetKey(Key::W));
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"down 3", "up 3"}));
}

// Window rows count down from the top, while input counts up from the bottom: y becomes height
// minus row. With height 600, row 0 gives 600 and row 600 gives 0; x is unchanged.
TEST_F(InputTest, FromTopLeftFlipsTheWindowsPixelRows) {
    input().SetScreenSize(800, 600);
    EXPECT_EQ(input().FromTopLeft({10, 0}), glm::vec2(10, 600));
    EXPECT_EQ(input().FromTopLeft({10, 600}), glm::vec2(10, 0));
}

TEST_F(InputTest, EveryActiveCameraSeesTheScreenSizeIncludingOnesMadeOrWokenLater) {
    Camera& first = world().CreateObject("First").AddComponent<Camera>();
    input().SetScreenSize(800, 600);
    RunFrames(1);
    EXPECT_EQ(glm::ivec2(first.pixelWidth, first.pixelHeight), glm::ivec2(800, 600));

    GameObject& sleeper = world().CreateObject("Sleeper");
    Camera& woken = sleeper.AddComponent<Camera>();
    // Put to sleep before any frame has run, so the 800 by 600 set earlier has not reached this
    // camera and it still has the size it was made with.
    sleeper.SetActive(false);
    Camera& later = world().CreateObject("Later").AddComponent<Camera>();
    input().SetScreenSize(640, 480);
    RunFrames(1);
    EXPECT_EQ(glm::ivec2(later.pixelWidth, later.pixelHeight), glm::ivec2(640, 480));
    EXPECT_EQ(glm::ivec2(woken.pixelWidth, woken.pixelHeight), glm::ivec2(1080, 1920)) << "inactive: left alone";

    sleeper.SetActive(true);
    RunFrames(1);
    // The size was not set again after the camera woke; running a frame is enough to bring it up
    // to date.
    EXPECT_EQ(glm::ivec2(woken.pixelWidth, woken.pixelHeight), glm::ivec2(640, 480));
    world().Destroy(later.gameObject());
    RunFrames(2);  // the freed camera must not be written to (the sanitizer build would see it)
    EXPECT_EQ(glm::ivec2(first.pixelWidth, first.pixelHeight), glm::ivec2(640, 480));
}

// Later canvases cover earlier ones of equal sort order, and a higher sort order beats both.
// Rectangles are given as corner and size, so "First" covers 100 to 400 on both axes and "Second"
// 200 to 500.
TEST_F(InputTest, APressGoesToTheTopmostTargetUnderThePointer) {
    Canvas& back = MakeCanvas(0, "Back");
    Canvas& front = MakeCanvas(5, "Front");
    Canvas& later = MakeCanvas(0, "Later");  // made after Front but sorted below it
    auto& underAll = MakeImage(back, "Under", {0, 0}, {1080, 1920}).gameObject().AddComponent<PointerRecorder>();
    auto& sibling1 = MakeImage(later, "First", {100, 100}, {300, 300}).gameObject().AddComponent<PointerRecorder>();
    auto& sibling2 = MakeImage(later, "Second", {200, 200}, {300, 300}).gameObject().AddComponent<PointerRecorder>();
    auto& laterBig = MakeImage(later, "Big", {550, 550}, {400, 400}).gameObject().AddComponent<PointerRecorder>();
    auto& onTop = MakeImage(front, "Top", {600, 600}, {200, 200}).gameObject().AddComponent<PointerRecorder>();
    Image& glass = MakeImage(front, "Glass", {0, 1500}, {1080, 420});
    glass.raycastTarget = false;  // looks only: the press falls through to what is below

    struct Case {
        glm::vec2 at;
        PointerRecorder* expected;
    };
    // At (700, 700) both Big (550 to 950) and Top (600 to 800) are hit, and Top wins through its
    // canvas. At (900, 900) Top no longer reaches, so Big takes the press.
    const Case cases[] = {
        {{150, 150}, &sibling1},  // only the first sibling is there
        {{250, 250}, &sibling2},  // both overlap: the later sibling draws on top
        {{700, 700}, &onTop},     // the higher sort order wins over the later canvas
        {{900, 900}, &laterBig},
        {{50, 1700}, &underAll},  // through the glass
        {{1000, 50}, &underAll},
    };
    for (const Case& c : cases) {
        // The recorders are shared by all cases, so they are emptied before each tap. Checking all
        // five afterwards also proves that no press reached two targets.
        for (PointerRecorder* r : {&underAll, &sibling1, &sibling2, &laterBig, &onTop}) r->events.clear();
        Tap(c.at);
        for (PointerRecorder* r : {&underAll, &sibling1, &sibling2, &laterBig, &onTop}) {
            const std::vector<std::string> want =
                r == c.expected ? std::vector<std::string>{"down 0", "up 0"} : std::vector<std::string>{};
            EXPECT_EQ(r->events, want) << r->gameObject().name << " at " << c.at.x << "," << c.at.y;
        }
    }
}

TEST_F(InputTest, InactiveObjectsAndGroupsThatBlockNoRaycastsLetPressesThrough) {
    Canvas& canvas = MakeCanvas();
    auto& below = MakeImage(canvas, "Below", {0, 0}, {1080, 1920}).gameObject().AddComponent<PointerRecorder>();
    Image& hidden = MakeImage(canvas, "Hidden", {0, 0}, {500, 500});
    auto& hiddenRecorder = hidden.gameObject().AddComponent<PointerRecorder>();
    hidden.gameObject().SetActive(false);
    RectTransform& panel = MakeRect(canvas, "Panel", {500, 500}, {500, 500});
    panel.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    // Placed relative to the panel, so it covers 500 to 1000 on the screen and lies under the
    // second tap.
    auto& inPanel = MakeImage(panel, "InPanel", {0, 0}, {500, 500}).gameObject().AddComponent<PointerRecorder>();

    Tap({100, 100});
    Tap({700, 700});
    EXPECT_TRUE(hiddenRecorder.events.empty());
    EXPECT_TRUE(inPanel.events.empty());
    // Two taps with a down and an up each make 4 events, so both presses fell through to Below.
    EXPECT_EQ(below.events.size(), 4u);
}

// The caption lies inside the knob, which lies inside the stick. The first two have no handler for
// the press, so it climbs to the stick.
TEST_F(InputTest, APressOnALookClimbsToTheFirstObjectThatTakesIt) {
    Canvas& canvas = MakeCanvas();
    RectTransform& stick = MakeRect(canvas, "Stick", {0, 0}, {1080, 1000});
    auto& recorder = stick.gameObject().AddComponent<PointerRecorder>();
    Image& knob = MakeImage(stick, "Knob", {100, 100}, {200, 200});
    Label& caption = MakeRect(knob.rectTransform(), "Caption", {0, 0}, {200, 200}).gameObject().AddComponent<Label>();
    caption.SetText("Go");

    Tap({150, 150});
    // Stops the test on a mismatch, because the lines below index into the received events.
    ASSERT_EQ(recorder.events, (std::vector<std::string>{"down 0", "up 0"}));
    // The event keeps both ends of the climb: hit is what lay under the pointer, pressTarget is
    // the object that took the press.
    EXPECT_EQ(recorder.received[0].hit.Get(), &caption.gameObject());
    EXPECT_EQ(recorder.received[0].pressTarget.Get(), &stick.gameObject());
}

// All events are sent before a single frame and must be handled one by one in order, not merged
// into a final position.
TEST_F(InputTest, DragsStartPastTheThresholdAndStayWithThePressTarget) {
    Canvas& canvas = MakeCanvas();
    auto& pad = MakeImage(canvas, "Pad", {0, 0}, {500, 500}).gameObject().AddComponent<PointerRecorder>();
    input().PointerDown(0, {100, 100});
    input().PointerMove(0, {105, 100});  // inside the threshold: no drag yet
    input().PointerMove(0, {120, 100});
    input().PointerMove(0, {900, 900});  // far outside the pad: still its drag
    input().PointerUp(0, {900, 900});
    RunFrames(1);
    EXPECT_EQ(pad.events, (std::vector<std::string>{"down 0", "drag 0", "drag 0", "up 0"}));
    // The delta counts from the previous move and not from the press: 120 - 105 = 15. The small
    // move that started no drag still advanced the position.
    EXPECT_EQ(pad.received[1].delta, glm::vec2(15, 0));
    // Entry 2 is the second drag, after the down and the first drag. Its press position still
    // names where the finger first landed.
    EXPECT_EQ(pad.received[2].pressPosition, glm::vec2(100, 100));
}

// Finger 2 drags while finger 1 lifts in the same frame, and neither recorder may see the other
// finger's events.
TEST_F(InputTest, EachFingerIsRoutedOnItsOwn) {
    Canvas& canvas = MakeCanvas();
    auto& left = MakeImage(canvas, "Left", {0, 0}, {500, 1920}).gameObject().AddComponent<PointerRecorder>();
    auto& right = MakeImage(canvas, "Right", {580, 0}, {500, 1920}).gameObject().AddComponent<PointerRecorder>();
    input().PointerDown(1, {100, 100});
    input().PointerDown(2, {800, 100});
    RunFrames(1);
    EXPECT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().pointerIds(), (std::vector<int>{1, 2}));
    input().PointerMove(2, {800, 400});
    input().PointerUp(1, {100, 100});
    RunFrames(1);
    EXPECT_EQ(left.events, (std::vector<std::string>{"down 1", "up 1"}));
    EXPECT_EQ(right.events, (std::vector<std::string>{"down 2", "drag 2"}));
    EXPECT_EQ(input().PointerPosition(2), glm::vec2(800, 400));
    // A lifted finger has no position at all, rather than keeping its last one.
    EXPECT_FALSE(input().PointerPosition(1).has_value());
}

TEST_F(InputTest, PointersOverNoTargetGoToTheFallbacks) {
    Canvas& canvas = MakeCanvas();
    auto& button = MakeImage(canvas, "Button", {0, 0}, {200, 200}).gameObject().AddComponent<PointerRecorder>();
    GameObject& ground = world().CreateObject("Ground");
    // Sits on an object outside any canvas, so it can get pointer events only by being registered
    // as a fallback.
    auto& fallback = ground.AddComponent<PointerRecorder>();
    input().AddPointerFallback(fallback);
    Tap({100, 100});
    // Lies outside the button, which ends at 200. The separate id 4 shows that the fallback
    // receives this tap and not the one on the button.
    Tap({700, 700}, 4);
    EXPECT_EQ(button.events, (std::vector<std::string>{"down 0", "up 0"}));
    EXPECT_EQ(fallback.events, (std::vector<std::string>{"down 4", "up 4"}));
}

TEST_F(InputTest, AHandlerThatThrowsIsLoggedAndRoutingGoesOn) {
    struct Thrower : Component {
        void OnPointerDown(PointerEvent&) override { throw DeadReference("gone"); }
    };
    Canvas& canvas = MakeCanvas();
    GameObject& pad = MakeImage(canvas, "Pad", {0, 0}, {500, 500}).gameObject();
    // Added to the same object as the recorder and before it, so the throw happens while the press
    // is being handed to the pad's components.
    pad.AddComponent<Thrower>();
    auto& recorder = pad.AddComponent<PointerRecorder>();
    Tap({100, 100});
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"down 0", "up 0"}));
    // Thrower overrides just the down event, so one tap gives one error.
    EXPECT_EQ(ErrorCount(), 1);
}

TEST_F(InputTest, APressTargetDestroyedMidPressIsSkippedQuietly) {
    Canvas& canvas = MakeCanvas();
    GameObject& pad = MakeImage(canvas, "Pad", {0, 0}, {500, 500}).gameObject();
    pad.AddComponent<PointerRecorder>();
    auto& below = MakeImage(canvas, "Below", {600, 0}, {400, 400}).gameObject().AddComponent<PointerRecorder>();
    input().PointerDown(0, {100, 100});
    RunFrames(1);
    world().Destroy(pad);
    // Frees the pad while finger 0 is still down, leaving the press without a living target.
    RunFrames(1);
    // Far enough from the press to count as a drag, so both a drag and a release are due for a
    // target that no longer exists. The pointer must still be dropped from the touches, with no
    // error logged.
    input().PointerMove(0, {300, 300});
    input().PointerUp(0, {300, 300});
    RunFrames(1);
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_EQ(ErrorCount(), 0);
    Tap({700, 100});  // the next press is routed as usual
    EXPECT_EQ(below.events, (std::vector<std::string>{"down 0", "up 0"}));
}

}  // namespace
}  // namespace wl::test
