/*
 * Builds the HUD and the flying cash icons from their templates and checks their wiring, layout
 * and clean-up. Most HUD checks create the whole HUD through GameUI and then look parts up by
 * component or by object name. Layout is judged on canvas rectangles, where y grows upwards, so
 * renaming a part in the template breaks the lookups here.
 */
#include "content/ui/HudTemplates.h"

#include "support/WorldFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/CashAnim.h"
#include "ui/UICapacityBar.h"
#include "ui/UICashText.h"
#include "ui/UIControllers.h"
#include "ui/UIDayStatus.h"
#include "ui/UIGameUI.h"

#include <string>
#include <vector>

namespace wl::test {
namespace {

class HudTemplatesTest : public WorldFixture {
protected:
    // The templates have to be registered before Instantiate can find one by its path.
    GameObject& GameUI() {
        RegisterHudTemplates(world());
        GameObject* root = world().Instantiate(kGameUITemplate);
        EXPECT_NE(root, nullptr);
        return *root;
    }
    // Searches depth first and tests an object before its children. If a name occurs twice, the
    // first match in that order wins, and null means that none exists.
    static GameObject* Find(GameObject& root, const std::string& name) {
        if (root.name == name) return &root;
        for (int i = 0; i < root.transform().childCount(); ++i) {
            if (GameObject* found = Find(root.transform().GetChild(i)->gameObject(), name)) return found;
        }
        return nullptr;
    }
    // A missing part is recorded as a failure and yields an empty rectangle, so the remaining
    // parts are still checked.
    static UIRect CanvasRect(GameObject& root, const std::string& name) {
        GameObject* object = Find(root, name);
        EXPECT_NE(object, nullptr) << name;
        return object ? RectTransform::Of(*object).canvasRect() : UIRect{};
    }
    // The comparisons are strict, so parts that merely touch do not overlap: with spans 0 to 100
    // and 100 to 200, the test 100 < 100 is false.
    static bool Overlap(const UIRect& a, const UIRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
};

TEST_F(HudTemplatesTest, WiresEveryPartOfTheHud) {
    GameObject& root = GameUI();
    ASSERT_NE(root.GetComponent<Canvas>(), nullptr);
    const UIGameUI* hud = root.GetComponent<UIGameUI>();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->btTasks && hud->tasksCheck && hud->tasksBg);
    const UICashText* cash = root.GetComponentInChildren<UICashText>();
    ASSERT_NE(cash, nullptr);
    EXPECT_TRUE(cash->textUI);
    const UIDayStatus* day = root.GetComponentInChildren<UIDayStatus>();
    ASSERT_NE(day, nullptr);
    EXPECT_TRUE(day->txLevelProgress && day->statusText && day->bar);
    const UICapacityBar* load = root.GetComponentInChildren<UICapacityBar>();
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->container && load->icon && load->statusText && load->bar);
    // The load bar must start in its hidden place, since nothing is loaded yet.
    EXPECT_FLOAT_EQ(load->container->anchoredPosition().x, UICapacityBar::kHiddenX);
    EXPECT_NE(root.GetComponentInChildren<UIControllers>(), nullptr);
}

TEST_F(HudTemplatesTest, TheLoadBarIsWhollyOffScreenOutAndOnScreenIn) {
    GameObject& root = GameUI();
    UICapacityBar& load = *root.GetComponentInChildren<UICapacityBar>();
    // A right edge at or below 0 leaves no part of the bar on the screen.
    EXPECT_LE(load.container->canvasRect().max.x, 0.0f);
    load.container->SetAnchoredPosition({UICapacityBar::kShownX, 0});
    const UIRect shown = load.container->canvasRect();
    // Once shown, the bar must reach at least 300 units into the screen but stay within its left
    // half.
    EXPECT_GE(shown.max.x, 300.0f);
    EXPECT_LT(shown.max.x, Canvas::kReferenceResolution.x / 2);
}

TEST_F(HudTemplatesTest, ThePartsSitApartInsideThePortraitCanvas) {
    GameObject& root = GameUI();
    // The bar starts off screen, so it is moved in first; otherwise its hidden place would be
    // measured and a clash with its neighbours would go unnoticed.
    root.GetComponentInChildren<UICapacityBar>()->container->SetAnchoredPosition({UICapacityBar::kShownX, 0});
    const std::vector<std::string> parts{"Cash", "DayStatus", "Container", "BtSettings", "BtTasks"};
    std::vector<UIRect> rects;
    for (const std::string& part : parts) rects.push_back(CanvasRect(root, part));
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(parts[i]);
        // The load bar's left end tucks behind the screen's edge on purpose.
        EXPECT_GE(rects[i].min.x, parts[i] == "Container" ? -20.0f : 0.0f);
        EXPECT_LE(rects[i].max.x, Canvas::kReferenceResolution.x);
        EXPECT_LE(rects[i].max.y, Canvas::kReferenceResolution.y);
        // With y growing upwards, a lower edge at 0.8 of the height or above keeps a part within
        // the top fifth.
        EXPECT_GE(rects[i].min.y, Canvas::kReferenceResolution.y * 0.8f) << "the HUD keeps to the top of the screen";
        // Starting at i + 1 compares each pair once and never a part with itself, which makes 10
        // pairs for the five parts.
        for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j])) << parts[j];
    }
}

TEST_F(HudTemplatesTest, OnlyTheButtonsCatchPointers) {
    GameObject& root = GameUI();
    std::vector<std::string> catching;
    // Goes through all objects of the world and not just the named parts, so a decorative image or
    // label that would swallow touches is found too.
    for (const auto& object : world().objects()) {
        const Image* image = object->GetComponent<Image>();
        const Label* label = object->GetComponent<Label>();
        if ((image && image->raycastTarget) || (label && label->raycastTarget)) catching.push_back(object->name);
    }
    // The vectors are compared in order, so the settings button also has to come before the tasks
    // button in the world's list.
    EXPECT_EQ(catching, (std::vector<std::string>{"BtSettings", "BtTasks"}));
    EXPECT_NE(Find(root, "BtSettings")->GetComponent<Button>(), nullptr);
}

TEST_F(HudTemplatesTest, CashIconsFlyOffOnTheirOwnAndLeaveNothingBehind) {
    RegisterHudTemplates(world());
    for (const char* path : {kCashIconsTemplate, kCashIconsFastTemplate}) {
        SCOPED_TRACE(path);
        // The quaternion is given with w first, so this is no rotation. The position is checked
        // below as the icons' centre.
        GameObject* effect = world().Instantiate(path, {0, 5, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(effect, nullptr);
        const std::vector<CashAnim*> icons = world().FindObjectsOfType<CashAnim>();
        ASSERT_FALSE(icons.empty());
        for (const CashAnim* icon : icons) {
            // The icons hang on no parent, so each has to remove itself; removing the effect would
            // not take them along.
            EXPECT_EQ(icon->transform().parent(), nullptr);
            EXPECT_EQ(icon->targetCenterPos, glm::vec3(0, 5, 0));
        }
        RunFor(3.5);
        EXPECT_TRUE(world().FindObjectsOfType<CashAnim>().empty());
        // The effect object must be gone as well as its icons, and the second template relies on
        // starting in an empty world. The message is built only on failure, when the list has a
        // first object.
        EXPECT_TRUE(world().objects().empty()) << world().objects().front()->name;
    }
}

}  // namespace
}  // namespace wl::test
