#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace wl {
namespace {

class CanvasTest : public test::UIFixture {};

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
    icon.sizeDelta = {80, 80};
    icon.SetAnchoredPosition({300, 200});
    std::vector<UIDrawItem> items;
    Canvas::CollectAll(world(), items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].screenRect.min, glm::vec2(300, 200));
    EXPECT_EQ(items[0].screenRect.max, glm::vec2(380, 280));
}

}  // namespace
}  // namespace wl
