#include "platform/ui/ScrollRect.h"

#include "platform/ui/UIFixture.h"

#include <gtest/gtest.h>

namespace wl::test {
namespace {

class ScrollRectTest : public UIFixture {
protected:
    // A 1000-unit view over 3000 units of content, its top at the view's top.
    ScrollRectTest() {
        input().SetScreenSize(540, 960);  // half the reference: one pixel is two units
        Canvas& canvas = MakeCanvas();
        view = &MakeRect(canvas, "View", {0, 400}, {1080, 1000});
        MakeImage(*view, "Back", {0, 0}, {1080, 1000});
        scroll = &view->gameObject().AddComponent<ScrollRect>();
        content = &RectTransform::Create(world(), "Content", view);
        content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3000});
        scroll->content = content;
    }
    void Drag(float pixels) {
        input().PointerDown(0, {270, 400});
        input().PointerMove(0, {270, 400 + pixels});
        input().PointerUp(0, {270, 400 + pixels});
        RunFrames(1);
    }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentInCanvasUnitsWithinItsRange) {
    Drag(100);  // 100 px up = 200 units
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200.0f);
    Drag(-300);  // would push the content's top below the view's top
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
    Drag(2000);  // no further than the content's bottom at the view's bottom
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 2000.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
}

TEST_F(ScrollRectTest, TheNormalisedPositionRunsFromTheBottomToTheTop) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 2000.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1000.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
}

TEST_F(ScrollRectTest, CodeMayPlaceTheContentAnywhereUntilItIsClamped) {
    content->SetAnchoredPosition({0, -500});
    RunFrames(2);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -500.0f);  // a snap tween is not fought
    scroll->ClampContent();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
}

}  // namespace
}  // namespace wl::test
