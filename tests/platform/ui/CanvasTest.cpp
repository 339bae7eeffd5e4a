#include "platform/camera/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace wl {
namespace {

class CanvasTest : public test::UIFixture {
protected:
    void ChangeEachLayoutInput(Canvas::RenderMode mode);
};

// The canvas keeps a view of its tree between frames; each kind of change to the tree must show
// in the next drawing and hit test, whatever was read before it.
TEST_F(CanvasTest, ChangesToTheTreeShowInTheNextDrawingAndHit) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas, "Panel", {100, 100}, {400, 400});
    Image& back = panel.gameObject().AddComponent<Image>();
    RectTransform* spare = nullptr;
    Canvas& away = MakeCanvas(1, "Away");
    away.gameObject().SetActive(false);

    struct Case {
        const char* change;
        std::function<void()> apply;
        size_t drawn;
        bool hitAtPanel;  // a graphic under (150, 150)
    };
    const Case cases[] = {
        {"nothing yet", [] {}, 1, true},
        {"an image added", [&] { MakeRect(panel, "Icon", {0, 0}, {50, 50}).gameObject().AddComponent<Image>(); }, 2, true},
        {"a new branch with an image",
         [&] {
             spare = &MakeRect(canvas, "Spare", {600, 600}, {100, 100});
             spare->gameObject().AddComponent<Image>();
         },
         3, true},
        {"the panel deactivated", [&] { panel.gameObject().SetActive(false); }, 1, false},
        {"the panel back", [&] { panel.gameObject().SetActive(true); }, 3, true},
        {"a group that blocks no hits", [&] { panel.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; }, 3, false},
        {"the image switched off", [&] { back.SetEnabled(false); }, 2, false},
        {"the spare branch destroyed", [&] { world().Destroy(spare->gameObject()); }, 1, false},
        {"the panel moved to a canvas that is off", [&] { panel.transform().SetParent(&away.transform(), false); }, 0, false},
        {"that canvas switched on", [&] { away.gameObject().SetActive(true); }, 1, false},
        {"the panel's image back on, there", [&] { back.SetEnabled(true); }, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        RunFrames(1);
        std::vector<UIDrawItem> items;
        Canvas::CollectAll(world(), items);
        EXPECT_EQ(items.size(), c.drawn);
        EXPECT_EQ(Canvas::Raycast(world(), {150, 150}) != nullptr, c.hitAtPanel);
    }
}

TEST_F(CanvasTest, AMovedCanvasElementIsDrawnWhereItNowIs) {
    Canvas& canvas = MakeCanvas();
    RectTransform& icon = MakeRect(canvas, "Icon", {100, 100}, {50, 50});
    icon.gameObject().AddComponent<Image>();
    RunFrames(1);
    icon.SetSizeDelta({80, 80});
    icon.SetAnchoredPosition({300, 200});
    std::vector<UIDrawItem> items;
    Canvas::CollectAll(world(), items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].screenRect.min, glm::vec2(300, 200));
    EXPECT_EQ(items[0].screenRect.max, glm::vec2(380, 280));
}

// A canvas lays out again only what changed: each kind of change to a layout input must reach the
// next layout, also one asked for between frames (as the autopilot does before reading a button).
// A world-space canvas (the signs) takes a shorter way out of a layout that finds nothing.
TEST_F(CanvasTest, EachChangeOfALayoutInputReachesTheNextLayout) {
    for (const Canvas::RenderMode mode : {Canvas::RenderMode::Overlay, Canvas::RenderMode::World}) {
        SCOPED_TRACE(mode == Canvas::RenderMode::World ? "world space" : "overlay");
        ChangeEachLayoutInput(mode);
    }
}

void CanvasTest::ChangeEachLayoutInput(Canvas::RenderMode mode) {
    Canvas& canvas = MakeCanvas();
    canvas.renderMode = mode;
    if (mode == Canvas::RenderMode::World) canvas.rectTransform().SetSizeDelta({1080, 1920});
    RectTransform& panel = MakeRect(canvas, "Panel", {100, 100}, {400, 400});
    RectTransform& icon = RectTransform::Create(world(), "Icon", &panel);
    icon.Set({0.5f, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});  // stretched over a quarter
    icon.gameObject().AddComponent<Image>();
    // Two levels under the panel, so a panel that only moves carries a branch along.
    MakeRect(icon, "Dot", {2, 2}, {4, 4});
    RunFrames(1);

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"the panel's Transform moved", [&] { panel.transform().SetLocalPosition({320, 330, 0}); }},
        {"the panel moved and the icon resized at once",
         [&] {
             panel.SetAnchoredPosition({120, 140});
             icon.SetSizeDelta({-40, -10});
         }},
        {"the panel's size", [&] { panel.SetSizeDelta({500, 300}); }},
        {"the panel's lower anchor", [&] { panel.SetAnchorMin({0.1f, 0.0f}); }},
        {"the panel's upper anchor", [&] { panel.SetAnchorMax({0.5f, 0.2f}); }},
        {"the panel's pivot", [&] { panel.SetPivot({1, 1}); }},
        {"the panel's anchored position", [&] { panel.SetAnchoredPosition({150, 250}); }},
        {"the panel's Transform scaled", [&] { panel.transform().SetLocalScale({2, 0.5f, 1}); }},
        {"the icon's Transform moved", [&] { icon.transform().SetLocalPosition({30, -40, 0}); }},
        {"the icon's Transform placed in world space", [&] { icon.transform().SetPosition({420, 380, 0}); }},
        {"the icon's Transform scaled", [&] { icon.transform().SetLocalScale({0.5f, 2, 1}); }},
        {"the icon's anchors and size at once", [&] { icon.Set({0, 0}, {0, 0}, {0, 0}, {5, 5}, {60, 70}); }},
        {"the icon placed by a corner", [&] { icon.SetAnchor({1, 1}); }},
        {"the screen resized", [&] { input().SetScreenSize(1280, 720); }},
        {"the scaler's mode", [&] { canvas.scaleMode = Canvas::ScaleMode::MatchWidthOrHeight; }},
        {"the scaler's match", [&] { canvas.matchWidthOrHeight = 1.0f; }},
        {"the icon moved under the canvas", [&] { icon.transform().SetParent(&canvas.transform(), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        Canvas::ForceUpdateCanvases(world());
        EXPECT_TRUE(canvas.LayoutMatchesFull());
        std::vector<UIDrawItem> items;
        Canvas::CollectAll(world(), items);
        ASSERT_EQ(items.size(), 1u);
        const UIRect read = icon.screenRect();
        EXPECT_EQ(items[0].screenRect.min, read.min);
        EXPECT_EQ(items[0].screenRect.max, read.max);
        RunFrames(1);
    }
    world().Destroy(canvas.gameObject());
    RunFrames(1);
}

// A root canvas hears of changes to its rectangles and their Transforms through one count for
// its tree: a rectangle that goes to another canvas, and a canvas that goes into another one and
// out again (also without its own tree changing), must still reach the layout it ends up in.
TEST_F(CanvasTest, ChangesReachTheLayoutOfTheCanvasARectangleEndsUpIn) {
    Canvas& home = MakeCanvas(0, "Home");
    Canvas& away = MakeCanvas(1, "Away");
    RectTransform& holder = MakeRect(home, "Holder", {100, 100}, {600, 600});
    GameObject& plain = world().CreateObject("Plain", &holder.transform());
    RectTransform& panel = MakeRect(home, "Panel", {100, 100}, {400, 400});
    RectTransform& icon = MakeRect(away, "Icon", {10, 10}, {50, 50});
    RunFrames(1);

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"the panel taken to the other canvas", [&] { panel.transform().SetParent(&away.transform(), false); }},
        {"the panel moved there", [&] { panel.transform().SetLocalPosition({300, 200, 0}); }},
        {"the panel resized there", [&] { panel.SetSizeDelta({80, 90}); }},
        // Under a plain object it is a canvas of its own; once that object is a rectangle, its
        // tree is part of the first canvas's (without any change to its own subtree).
        {"the other canvas put under a plain object in the first", [&] { away.transform().SetParent(&plain.transform(), false); }},
        {"its icon moved", [&] { icon.transform().SetLocalPosition({40, 20, 0}); }},
        {"the plain object made a rectangle", [&] { plain.AddComponent<RectTransform>(); }},
        {"its icon moved inside", [&] { icon.transform().SetLocalPosition({50, 30, 0}); }},
        {"the plain object no longer a rectangle",
         [&] {
             world().Destroy(*plain.GetComponent<RectTransform>());
             RunFrames(1);
         }},
        {"the icon moved on its own canvas again", [&] { icon.transform().SetLocalPosition({70, 60, 0}); }},
        {"the panel scaled there", [&] { panel.transform().SetLocalScale({2, 2, 1}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        Canvas::ForceUpdateCanvases(world());
        for (Canvas* canvas : Canvas::RootCanvases(world())) {
            SCOPED_TRACE(canvas->gameObject().name);
            EXPECT_TRUE(canvas->LayoutMatchesFull());
        }
        RunFrames(1);
    }
}

// A camera canvas is placed again only when its camera changed; each change must still move it.
TEST_F(CanvasTest, ACameraCanvasFollowsEachChangeOfItsCamera) {
    GameObject& eye = world().CreateObject("Eye");
    Camera& camera = eye.AddComponent<Camera>();
    Canvas& canvas = MakeCanvas();
    canvas.renderMode = Canvas::RenderMode::Camera;
    canvas.planeDistance = 5;
    canvas.worldCamera = camera;
    RectTransform& knob = MakeRect(canvas, "Knob", {100, 200}, {10, 10});
    RunFrames(1);

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"the camera moved", [&] { eye.transform().SetPosition({3, 4, -5}); }},
        {"the camera turned", [&] { eye.transform().SetEulerAngles({20, 30, 0}); }},
        {"the camera's lens", [&] { camera.fieldOfView = 40; }},
        {"the camera's screen", [&] { camera.SetScreenSize(1080, 1600); }},
        {"the plane's depth", [&] { canvas.planeDistance = 8; }},
        {"the canvas's root moved by someone else", [&] { canvas.transform().SetPosition({0, 0, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        Canvas::ForceUpdateCanvases(world());
        const glm::vec3 expected = camera.ScreenToWorldPoint(glm::vec3(105, 205, canvas.planeDistance));
        // Through the Transforms alone: reading the rectangle would place the root itself.
        const glm::vec3 centre = knob.transform().TransformPoint(glm::vec3(5, 5, 0));
        EXPECT_NEAR(glm::distance(centre, expected), 0.0f, 1e-3f);
    }
}

TEST_F(CanvasTest, AScreenCanvasUnderAMovingObjectStaysOnTheScreen) {
    GameObject& carrier = world().CreateObject("Carrier");
    Canvas& canvas = MakeCanvas();
    canvas.transform().SetParent(&carrier.transform(), false);
    RunFrames(1);
    const glm::vec3 placed = canvas.transform().position();
    carrier.transform().SetPosition({250, -40, 7});
    RunFrames(1);
    EXPECT_EQ(canvas.transform().position(), placed) << "the overlay went along with the object it hangs under";
}

}  // namespace
}  // namespace wl
