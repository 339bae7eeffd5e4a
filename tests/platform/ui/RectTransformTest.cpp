/*
 * Checks where rectangles land on the screen and in the world, given their anchors, pivot, size,
 * scale and canvas. The tests build a small tree under one canvas, change an input and read the
 * result back through screenRect, anchoredPosition or the Transform. Most run no frames, so a
 * change has to show in the very next read or after a forced update. Screen y grows upwards, and
 * on a 1080 x 1920 screen one canvas unit is one pixel.
 */
#include "platform/ui/RectTransform.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/UIFixture.h"

#include <gtest/gtest.h>

namespace wl::test {
namespace {

using RectTransformTest = UIFixture;

// Compares edge by edge, so a failure tells which side is off; the label names the case or the
// step.
void ExpectRect(const UIRect& rect, glm::vec2 min, glm::vec2 max, const char* what) {
    EXPECT_NEAR(rect.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(rect.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(rect.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(rect.max.y, max.y, 1e-3f) << what;
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        glm::vec2 min, max;  // expected on the 1080 x 1920 screen
    };
    // The size is added to the span between the anchors, and the pivot is the point of the
    // rectangle that the position places. For "stretched, inset" the span is 1080 x 1920, so -40
    // and -100 leave 1040 x 1820, centred with its lower corner at (20, 50). For "top-left corner"
    // the anchor is (0, 1920), the offset puts the pivot at (20, 1890), and the 50 units of height
    // hang below it.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910}, {640, 1010}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1840}, {120, 1890}},
        {"bottom edge, moved up", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {300, 60}, {390, 40}, {690, 100}},
        {"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50}, {1060, 1870}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770}, {1080, 1920}},
    };
    Canvas& canvas = MakeCanvas();
    for (const Case& c : cases) {
        // Earlier rectangles stay on the canvas: siblings must not affect one another's placement.
        RectTransform& rect = RectTransform::Create(world(), c.what, &canvas.rectTransform());
        rect.Set(c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ExpectRect(rect.screenRect(), c.min, c.max, c.what);
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangleAndScale) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas, "Panel", {100, 100}, {400, 400});
    RectTransform& child = RectTransform::Create(world(), "Child", &panel);
    child.Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});  // the panel's top-right corner
    ExpectRect(child.screenRect(), {400, 400}, {500, 500}, "unscaled");

    // The panel's 400 units now cover 200 pixels, from 100 to 300. The child's 100 units cover 50,
    // still against the top-right corner, so it starts at 250.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});  // about the panel's pivot, its bottom-left
    ExpectRect(panel.screenRect(), {100, 100}, {300, 300}, "panel scaled");
    ExpectRect(child.screenRect(), {250, 250}, {300, 300}, "child of the scaled panel");
    EXPECT_EQ(child.pixelsPerUnit(), glm::vec2(0.5f));

    // The size is in unscaled units: 600 * 0.5 = 300 pixels puts the right edge at 400, and the
    // child moves to 350..400. The height is unchanged, so its y stays.
    panel.SetSizeDelta({600, 400});  // the child's anchor moves with the parent's corner
    ExpectRect(child.screenRect(), {350, 250}, {400, 300}, "after the parent grew");
}

TEST_F(RectTransformTest, ScreenCanvasesScaleTheReferenceResolutionToTheWindow) {
    struct Case {
        const char* what;
        glm::ivec2 screen;
        Canvas::ScaleMode mode;
        float match;
        float factor;
    };
    // Expand takes the smaller of width / 1080 and height / 1920: for 1280 x 720 these are 1.185
    // and 0.375. Matching goes from the width ratio at 0 to the height ratio at 1. In "match
    // between" the ratios are 2 and 0.5, and the expected 1 is their geometric mean; a plain
    // average would give 1.25.
    const Case cases[] = {
        {"reference", {1080, 1920}, Canvas::ScaleMode::Expand, 0, 1.0f},
        {"half phone", {540, 960}, Canvas::ScaleMode::Expand, 0, 0.5f},
        {"landscape desktop", {1280, 720}, Canvas::ScaleMode::Expand, 0, 0.375f},
        {"tall phone", {1080, 2400}, Canvas::ScaleMode::Expand, 0, 1.0f},
        {"match width", {1280, 720}, Canvas::ScaleMode::MatchWidthOrHeight, 0, 1280.0f / 1080.0f},
        {"match height", {1280, 720}, Canvas::ScaleMode::MatchWidthOrHeight, 1, 0.375f},
        {"match between", {2160, 960}, Canvas::ScaleMode::MatchWidthOrHeight, 0.5f, 1.0f},
    };
    Canvas& canvas = MakeCanvas();
    RectTransform& centre = RectTransform::Create(world(), "Centre", &canvas.rectTransform());
    centre.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    for (const Case& c : cases) {
        // The same canvas serves all cases and no frame runs in between, so a factor kept from the
        // previous case would fail here.
        input().SetScreenSize(c.screen.x, c.screen.y);
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-5f) << c.what;
        // The canvas measures the screen in its own units: at factor 0.375 a 1280 pixel width is
        // about 3413 units.
        EXPECT_NEAR(canvas.size().x * c.factor, static_cast<float>(c.screen.x), 1e-2f) << c.what;
        // The centre stays at the centre of the screen, 100 units wide.
        const UIRect rect = centre.screenRect();
        EXPECT_NEAR(rect.center().x, c.screen.x / 2.0f, 1e-2f) << c.what;
        EXPECT_NEAR(rect.center().y, c.screen.y / 2.0f, 1e-2f) << c.what;
        EXPECT_NEAR(rect.width(), 100.0f * c.factor, 1e-2f) << c.what;
    }
}

TEST_F(RectTransformTest, OverlayWorldPositionsAreScreenPixels) {
    input().SetScreenSize(540, 960);
    Canvas& canvas = MakeCanvas();
    RectTransform& view = MakeRect(canvas, "View", {100, 200}, {400, 400});
    RectTransform& node = MakeRect(view, "Node", {50, 300}, {10, 10});
    // No frame runs in this test, so the layout is asked for before the Transforms are read.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(node.transform().position().x, (100 + 50) * 0.5f, 1e-3f);
    EXPECT_NEAR(node.transform().position().y, (200 + 300) * 0.5f, 1e-3f);
    // "The node in the view's space": canvas units from the view's pivot.
    const glm::vec3 inView = view.transform().InverseTransformPoint(node.transform().position());
    // The view's pivot is at pixel (50, 100) and the node at (75, 250). The difference, (25, 150),
    // divided by the scale of 0.5 gives back the (50, 300) the node was placed with.
    EXPECT_NEAR(inView.x, 50.0f, 1e-3f);
    EXPECT_NEAR(inView.y, 300.0f, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = RectTransform::Create(world(), "Knob", &canvas.rectTransform());
    rect.Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {100, -100}, {50, 50});
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(100, -100));
    rect.transform().SetPosition({300, 1500, 0});  // screen pixels on an overlay
    EXPECT_NEAR(rect.anchoredPosition().x, 300.0f, 1e-3f);
    // The anchor is the screen's top-left corner, (0, 1920), so the position read back is relative
    // to it: (300, -420).
    EXPECT_NEAR(rect.anchoredPosition().y, 1500.0f - 1920.0f, 1e-3f);
    ExpectRect(rect.screenRect(), {275, 1475}, {325, 1525}, "after the move");
    // The link works the other way too: a zero offset puts the pivot on the anchor, at the top of
    // the screen.
    rect.SetAnchoredPosition({0, 0});
    EXPECT_NEAR(rect.transform().position().y, 1920.0f, 1e-3f);
}

TEST_F(RectTransformTest, TheAnchoredPositionTweensLikeAnyOtherTarget) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas, "Panel", {0, -2000}, {1080, 1920});
    bool done = false;
    TweenAnchoredPosition(world().tweens(), panel, {0, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([&done] { done = true; });
    RunFor(0.25);
    // Only shows that the panel has set off. OutBack overshoots, so y may already be past 0 here
    // and has no upper bound.
    EXPECT_GT(panel.anchoredPosition().y, -2000.0f);
    RunFor(0.3);
    EXPECT_TRUE(done);
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(0, 0));
    ExpectRect(panel.screenRect(), {0, 0}, {1080, 1920}, "slid in");
}

TEST_F(RectTransformTest, ACameraCanvasSitsOnThePlaneUnderItsScreenPoints) {
    Canvas& canvas = MakeCanvas();
    canvas.renderMode = Canvas::RenderMode::Camera;
    canvas.planeDistance = 5;
    // A camera at the origin looking along +Z, 0.01 world units per pixel at depth 5.
    canvas.screenToWorld = [](glm::vec3 p) { return glm::vec3((p.x - 540) * 0.01f * p.z / 5, (p.y - 960) * 0.01f * p.z / 5, p.z); };
    RectTransform& node = MakeRect(canvas, "Base", {100, 200}, {10, 10});
    Canvas::ForceUpdateCanvases();
    const glm::vec3 world = node.transform().position();
    EXPECT_NEAR(world.x, (100 - 540) * 0.01f, 1e-4f);
    EXPECT_NEAR(world.y, (200 - 960) * 0.01f, 1e-4f);
    EXPECT_NEAR(world.z, 5.0f, 1e-4f);
    // World positions are on the camera's plane, yet screenRect still answers in pixels.
    ExpectRect(node.screenRect(), {100, 200}, {110, 210}, "drawn as an overlay");
}

}  // namespace
}  // namespace wl::test
