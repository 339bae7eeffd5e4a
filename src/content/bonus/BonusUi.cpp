// The bonus levels' own interface: the two progress bars, the load bar, and the templates of the
// bonus-cash popup, the completion screen, the pit's score marker and the machines' vehicle.

#include "bonus/BonusAStatus.h"
#include "bonus/BonusBStatus.h"
#include "bonus/BonusCarPicker.h"
#include "bonus/BonusUICapacityBar.h"
#include "bonus/BonusUICompleted.h"
#include "bonus/BonusUIPopupBonusCash.h"
#include "content/bonus/BonusBuild.h"
#include "core/AutoDestroy.h"
#include "platform/camera/FaceCamera.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <array>
#include <functional>

namespace wl::bonusbuild {
namespace {

constexpr glm::vec4 kPanel{0.07f, 0.08f, 0.1f, 0.72f};
constexpr glm::vec4 kTrack{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};
constexpr glm::vec4 kGreen{0.3f, 0.8f, 0.32f, 1.0f};
constexpr glm::vec4 kVideo{0.93f, 0.45f, 0.13f, 1.0f};
constexpr glm::vec4 kMark{0.55f, 0.57f, 0.6f, 1.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
// With a height of 760 and a centred pivot, a container built at this height has its top edge 820
// units below the screen's centre.
constexpr float kPopupHiddenY = -1200.0f;

// Both anchors sit on one point, so the size is absolute and the position runs from that point to
// the rect's centre. A 40-high title at {0, -10} on kTop therefore spans from 10 above its
// parent's top edge to 30 below it.
RectTransform& Rect(World& world, const char* name, RectTransform& parent, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size) {
    RectTransform& rect = RectTransform::Create(world, name, &parent);
    rect.Set(anchor, anchor, kCentre, position, size);
    return rect;
}

// The anchors stretch over the whole parent, so the size passed on is a difference from the
// parent's size. With the centred pivot an inset of 10 gives -20 on each axis, which leaves 10
// free on each side.
RectTransform& Fill(World& world, const char* name, RectTransform& parent, float inset = 0.0f,
                    glm::vec2 pivot = kCentre) {
    RectTransform& rect = RectTransform::Create(world, name, &parent);
    rect.Set({0, 0}, {1, 1}, pivot, {0, 0}, glm::vec2(-2.0f * inset));
    return rect;
}

// Images let pointers through unless asked otherwise; here only the veils and the button faces
// ask. The returned reference lets callers keep the image, as the reward marks and the load bar's
// icon do.
Image& Look(RectTransform& rect, const char* sprite, glm::vec4 color, bool catchesPointers = false) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = catchesPointers;
    return image;
}

// Labels never catch pointers, so a caption lying over a button leaves the tap to the button's own
// image.
Label& Text(RectTransform& rect, float size, const char* text = "") {
    Label& label = rect.gameObject().AddComponent<Label>();
    label.fontSize = size;
    label.wordWrap = false;
    label.color = kWhite;
    label.raycastTarget = false;
    label.SetText(text);
    return label;
}

// Sort orders must stay distinct where screens overlap: the load bar takes 11, the progress bars
// 12, the cash popup 30 and the completion screen 40.
RectTransform& Screen(World& world, const char* name, int sortOrder) {
    RectTransform& root = RectTransform::Create(world, name);
    root.gameObject().AddComponent<Canvas>().sortOrder = sortOrder;
    return root;
}

// The rect is placed relative to its parent's centre; a caller that wants another anchor must set
// it again afterwards, as ProgressBar does with its finish button.
template <typename Target>
Button& TextButton(World& world, RectTransform& parent, const char* name, glm::vec2 position, glm::vec2 size,
                   glm::vec4 color, const char* caption, Target& target, void (Target::*tap)()) {
    RectTransform& rect = Rect(world, name, parent, kCentre, position, size);
    Look(rect, "Pill", color, true);
    Button& button = rect.gameObject().AddComponent<Button>();
    button.pressedScale = 0.94f;
    // The listener keeps a Ref and not the plain reference, because the button may outlive its
    // target; a tap after the target is gone then does nothing.
    button.AddListener([handler = Ref<Target>(&target), tap] {
        if (Target* live = handler.Get()) (live->*tap)();
    });
    Text(Fill(world, "Caption", rect, 10), 54, caption);
    return button;
}

// A bar across the top: the fill, the reward marks at their shares, the finish button under it.
template <typename Status, size_t Marks>
Status& ProgressBar(World& world, const char* name, const std::array<float, Marks>& marks, const char* title) {
    RectTransform& root = Screen(world, name, 12);
    Status& status = root.gameObject().AddComponent<Status>();
    root.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = true;
    RectTransform& panel = Rect(world, "Panel", root, kTop, {0, -110}, {860, 120});
    Look(panel, "Pill", kPanel);
    Text(Rect(world, "Title", panel, kTop, {0, -10}, {800, 40}), 34, title);
    RectTransform& track = Rect(world, "Track", panel, kCentre, {0, -14}, {780, 40});
    Look(track, "Pill", kTrack);
    RectTransform& fill = Fill(world, "Bar", track, 3, {0.0f, 0.5f});
    Look(fill, "Pill", kGreen);
    // The bar starts empty. Its pivot lies on the left edge, so raising the x scale from 0 towards
    // 1 makes it grow to the right; a centred pivot would make it grow both ways.
    fill.transform().SetLocalScale({0, 1, 1});
    status.bar = &fill.gameObject();
    // Each share is used as the mark's horizontal anchor, so on the 780-wide track 0.45 lands 351
    // units from the left edge. Mark i goes into bonusCash[i], so the order of the shares is the
    // order of the rewards, and Status needs at least Marks slots.
    for (size_t i = 0; i < Marks; ++i) {
        RectTransform& mark = Rect(world, "BonusCash", track, {marks[i], 0.5f}, {0, 0}, {64, 64});
        status.bonusCash[i] = &Look(mark, "Coin", kMark);
    }
    // Despite the field's name the colour handed over is gold; the marks themselves start in the
    // grey of kMark.
    status.colorGreen = kGold;
    Button& finish =
        TextButton(world, root, "BtFinish", {0, 0}, {380, 110}, kGreen, "FINISH", status, &Status::TapFinishTask);
    // TextButton anchored the button to the screen's centre, so it is moved to the top edge here.
    // The panel spans 50 to 170 units below that edge and the button 195 to 305, which leaves a
    // gap of 25.
    RectTransform::Of(finish.gameObject()).Set(kTop, kTop, kCentre, {0, -250}, {380, 110});
    status.btFinishButton = &finish.gameObject();
    return status;
}

// ---- templates ------------------------------------------------------------------------------

void BuildPopupBonusCash(GameObject& root) {
    World& world = root.world();
    RectTransform& screen = RectTransform::Of(root);
    root.AddComponent<Canvas>().sortOrder = 30;
    Look(Fill(world, "Veil", screen), "", {0, 0, 0, 0.45f}, true);
    // The component comes before the buttons because they need it as their tap target; its own
    // pointers can only be filled in at the end, once the buttons exist.
    BonusUIPopupBonusCash& popup = root.AddComponent<BonusUIPopupBonusCash>();
    // Everything except the veil hangs under this container, so moving it moves the whole panel
    // while the veil keeps covering the screen.
    RectTransform& container = Rect(world, "Container", screen, kCentre, {0, kPopupHiddenY}, {820, 760});
    Look(container, "Rounded", {0.12f, 0.13f, 0.17f, 0.96f});
    Text(Rect(world, "Title", container, kTop, {0, -90}, {760, 90}), 76, "BONUS CASH!");
    RectTransform& coin = Rect(world, "Coin", container, kCentre, {0, 90}, {190, 190});
    Look(coin, "Coin", kGold);
    Text(Rect(world, "Amount", container, kCentre, {0, -60}, {700, 90}), 70, "<color=#FFD23F>+50</color>");
    Button& video = TextButton(world, container, "BtDouble", {0, -190}, {560, 120}, kVideo, "x2  VIDEO", popup,
                               &BonusUIPopupBonusCash::TapDouble);
    Button& collect = TextButton(world, container, "BtCollect", {0, -320}, {420, 100}, kGreen, "COLLECT", popup,
                                 &BonusUIPopupBonusCash::TapCollect);
    popup.btDouble = &video.gameObject();
    popup.btCollect = &collect.gameObject();
    popup.container = &container;
}

void BuildBonusCompleted(GameObject& root) {
    World& world = root.world();
    RectTransform& screen = RectTransform::Of(root);
    root.AddComponent<Canvas>().sortOrder = 40;
    // The full-screen veil catches pointers, so a tap beside the buttons does not reach the
    // interface underneath. It is created first so that the title, star and buttons lie over it.
    Look(Fill(world, "Veil", screen), "", {0.02f, 0.05f, 0.1f, 0.8f}, true);
    BonusUICompleted& completed = root.AddComponent<BonusUICompleted>();
    Text(Rect(world, "Title", screen, kCentre, {0, 420}, {1000, 140}), 110, "<color=#FFD23F>BONUS</color>");
    Text(Rect(world, "Subtitle", screen, kCentre, {0, 300}, {1000, 100}), 80, "COMPLETED!");
    Look(Rect(world, "Star", screen, kCentre, {0, 90}, {240, 240}), "Star", kGold);
    Button& extra = TextButton(world, screen, "BtExtra", {0, -170}, {620, 140}, kVideo, "+200  VIDEO", completed,
                               &BonusUICompleted::TapWatch);
    Button& next = TextButton(world, screen, "BtNext", {0, -360}, {440, 120}, kGreen, "NEXT", completed,
                              &BonusUICompleted::TapNext);
    completed.btExtra = &extra.gameObject();
    // BonusUICompleted takes this button as a RectTransform but the extra one as a GameObject, so
    // the two assignments are not interchangeable.
    completed.btNext = &RectTransform::Of(next.gameObject());
}

// A "+1" that rises over the pit and goes.
void BuildScore(GameObject& root) {
    World& world = root.world();
    // The sign is a child so that the tween moves only the sign; the root stays wherever the
    // marker was spawned.
    GameObject& sign = Object(world, "Sign", glm::vec3(0), &root.transform());
    // At this scale the 260 by 140 canvas measures 5.2 by 2.8 world units.
    sign.transform().SetLocalScale(glm::vec3(0.02f));
    sign.AddComponent<Canvas>().renderMode = Canvas::RenderMode::World;
    RectTransform::Of(sign).SetSizeDelta({260, 140});
    sign.AddComponent<FaceCamera>();
    Text(Fill(world, "Text", RectTransform::Of(sign)), 110, "<color=#FFD23F>+1</color>");
    world.tweens().MoveLocalAxis(sign, Axis::Y, 2.5f, 1.2f).SetEase(Ease::OutQuad);
    // The delay must outlast the 1.2 of the rise; the extra 0.1 lets the sign reach its full 2.5
    // before the whole marker is removed.
    root.AddComponent<AutoDestroy>().delay = 1.3f;
}

// Only the picker and its settings are put on the root; no mesh or collider is added here. The
// effects are passed by name, so a renamed effect must be renamed here too.
void BuildCarSmash(GameObject& root) {
    BonusCarPicker& picker = root.AddComponent<BonusCarPicker>();
    picker.isWrecklot = false;
    picker.fxExplosionLow = "FX/fxExplosionLow";
    picker.fxExplosionMid = "FX/fxExplosionMid";
    picker.fxExplosionHeavy = "FX/fxExplosionHeavy";
    picker.fxCrushDebris = "FX/fxCrushDebris";
}

}  // namespace

// The count 3 must match the number of shares: with fewer values the array would be filled up with
// 0, putting a stray mark at the track's left end.
BonusAStatus& BuildForkLiftStatus(World& world) {
    return ProgressBar<BonusAStatus, 3>(world, "BonusAStatus", {0.12f, 0.45f, 0.82f}, "CLEAR THE YARD");
}

BonusBStatus& BuildBulldozerStatus(World& world) {
    return ProgressBar<BonusBStatus, 2>(world, "BonusBStatus", {0.3f, 0.82f}, "PUSH THEM IN THE PIT");
}

void BuildLoadBar(World& world) {
    RectTransform& root = Screen(world, "BonusUICapacityBar", 11);
    RectTransform& holder = RectTransform::Create(world, "Holder", &root);
    // The holder hangs from the screen's top left corner, 300 units down. Its pivot is that same
    // corner, so the threefold scale grows it right and down, from 150 by 36 to 450 by 108.
    holder.Set({0, 1}, {0, 1}, {0, 1}, {0, -300}, {150, 36});
    holder.transform().SetLocalScale({3, 3, 1});
    RectTransform& container = RectTransform::Create(world, "Container", &holder);
    container.Set({0, 0.5f}, {0, 0.5f}, {0.3f, 0.5f}, {BonusUICapacityBar::kHiddenX, 0}, {140, 34});
    Look(container, "Pill", kPanel);
    RectTransform& badge = RectTransform::Create(world, "IconBadge", &container);
    badge.Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {28, 28});
    Look(badge, "Circle", {0, 0, 0, 0.4f});
    Image& icon = Look(Fill(world, "Icon", badge, 5), "Circle", {0.95f, 0.3f, 0.2f, 1.0f});
    RectTransform& track = RectTransform::Create(world, "Track", &container);
    // The badge covers 14 to 42 of the container's width; the track starts 4 further on and ends
    // at 134, leaving 6 of the 140 free.
    track.Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {46, 0}, {88, 20});
    Look(track, "Pill", kTrack);
    RectTransform& fill = Fill(world, "Bar", track, 2, {0.0f, 0.5f});
    Look(fill, "Pill", {0.96f, 0.6f, 0.1f, 1.0f});
    fill.transform().SetLocalScale({0, 1, 1});
    // Created after the fill, so the text is drawn over the bar and stays readable as it grows.
    Label& status = Text(Fill(world, "Status", track), 13);

    BonusUICapacityBar& bar = root.gameObject().AddComponent<BonusUICapacityBar>();
    // The load bar has nothing to tap, so its group lets pointers through; the progress bars'
    // group blocks them because it holds the finish button.
    root.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    bar.iconForkLift = "Arrow";
    bar.container = &container;
    bar.icon = &icon;
    bar.statusText = &status;
    bar.bar = &fill.gameObject();
}

// These names are the keys the templates are spawned by, so a change here must be made wherever
// they are used. The status bars and the load bar are not templates: their Build functions create
// them straight in the world.
void RegisterBonusUiTemplates(World& world) {
    TemplateRegistry& templates = world.templates();
    templates.Register("UI/UIPopupBonusCash", BuildPopupBonusCash);
    templates.Register("UI/CanvasBonusCompleted", BuildBonusCompleted);
    templates.Register("Score", BuildScore);
    templates.Register("Bonus/CarSmash", BuildCarSmash);
}

}  // namespace wl::bonusbuild
