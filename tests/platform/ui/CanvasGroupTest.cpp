/*
 * Checks how canvas groups fade what lies below them and in which order canvases hand out their
 * draw items. The tests build small trees of rects, images and labels, then read the result from
 * Canvas::CollectAll or ask a graphic for its EffectiveAlpha. No frame is run in between, so both
 * must reflect the tree as it stands at the call.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/ui/Label.h"
#include "platform/ui/UIFixture.h"

#include <gtest/gtest.h>

namespace wl::test {
namespace {

using CanvasGroupTest = UIFixture;

// Finds the draw item made for a graphic, which may be held as an image or as a label, so both
// pointers are compared. The result points into items and is valid only while that vector is
// unchanged; it is null when the graphic was not collected.
const UIDrawItem* FindItem(const std::vector<UIDrawItem>& items, const Graphic& graphic) {
    for (const UIDrawItem& item : items) {
        if (item.image == &graphic || item.label == &graphic) return &item;
    }
    return nullptr;
}

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheTree) {
    Canvas& canvas = MakeCanvas();
    RectTransform& outer = MakeRect(canvas, "Outer", {0, 0}, {1000, 1000});
    outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    RectTransform& inner = MakeRect(outer, "Inner", {0, 0}, {500, 500});
    inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.4f;
    Image& deep = MakeImage(inner, "Deep", {0, 0}, {100, 100});
    deep.color.w = 0.5f;
    Image& shallow = MakeImage(outer, "Shallow", {600, 600}, {100, 100});
    Image& outside = MakeImage(canvas, "Outside", {0, 1500}, {100, 100});
    RectTransform& own = MakeRect(inner, "Own", {200, 200}, {100, 100});
    // Cuts the chain at this group: the image below it keeps 1.0 instead of 0.5 * 0.4 = 0.2.
    own.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
    Image& ignoring = MakeImage(own, "Ignoring", {0, 0}, {10, 10});

    std::vector<UIDrawItem> items;
    Canvas::CollectAll(world(), items);
    // Only the four images give items, the plain rects give none. ASSERT stops the test here if
    // one is missing, before the lookups below are dereferenced.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_FLOAT_EQ(FindItem(items, deep)->color.w, 0.5f * 0.4f * 0.5f);
    EXPECT_FLOAT_EQ(FindItem(items, shallow)->color.w, 0.5f);
    EXPECT_FLOAT_EQ(FindItem(items, outside)->color.w, 1.0f);
    EXPECT_FLOAT_EQ(FindItem(items, ignoring)->color.w, 1.0f);
    // The image's own alpha is part of the product: 0.5 * 0.4 * 0.5 = 0.1, the same as in its draw
    // item.
    EXPECT_FLOAT_EQ(deep.EffectiveAlpha(), 0.1f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(ignoring.gameObject()), 1.0f);
}

TEST_F(CanvasGroupTest, ADisabledGroupNoLongerFades) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas, "Panel", {0, 0}, {100, 100});
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    Image& image = MakeImage(panel, "Image", {0, 0}, {100, 100});
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.0f);
    // A disabled group counts as if it were absent, so its alpha of 0 no longer hides the image.
    group.SetEnabled(false);
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 1.0f);
}

TEST_F(CanvasGroupTest, CollectListsCanvasesBackToFrontAndTreesInChildOrder) {
    // The front canvas is made first on purpose, so creation order alone would give the wrong
    // result. Order -1 has to come before order 3.
    Canvas& top = MakeCanvas(3, "Top");
    Canvas& bottom = MakeCanvas(-1, "Bottom");
    Image& onTop = MakeImage(top, "OnTop", {0, 0}, {10, 10});
    Image& parent = MakeImage(bottom, "Parent", {0, 0}, {10, 10});
    Label& child = MakeRect(parent.rectTransform(), "Child", {0, 0}, {10, 10}).gameObject().AddComponent<Label>();
    Image& sibling = MakeImage(bottom, "Sibling", {0, 0}, {10, 10});
    Image& hidden = MakeImage(bottom, "Hidden", {0, 0}, {10, 10});
    hidden.SetEnabled(false);

    std::vector<UIDrawItem> items;
    Canvas::CollectAll(world(), items);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].image, &parent);
    // A child follows its parent directly and comes before the parent's next sibling, so it is
    // drawn over the one and under the other. The disabled image is left out altogether.
    EXPECT_EQ(items[1].label, &child);
    EXPECT_EQ(items[1].kind, UIDrawItem::Kind::Label);
    EXPECT_EQ(items[2].image, &sibling);
    EXPECT_EQ(items[3].image, &onTop);
}

}  // namespace
}  // namespace wl::test
