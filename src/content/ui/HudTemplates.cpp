/*
 * Builds the in-game HUD and the flying cash icons in code and registers them as templates under
 * fixed names. Small helpers create a placed rectangle and put an image or a label on it; each
 * part builder stacks these and then hands pointers to the finished pieces to the UI component
 * that drives them. The HUD's root gets its canvas and its UIGameUI first, because the button
 * builder wires its listeners and fields to that component. The cash icons are separate
 * world-space canvases, one per coin, grouped under a short-lived effect object.
 */
#include "content/ui/HudTemplates.h"

#include "content/ui/SpriteTint.h"
#include "platform/camera/FaceCamera.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/CashAnim.h"
#include "ui/UICapacityBar.h"
#include "ui/UICashText.h"
#include "ui/UIControllers.h"
#include "ui/UIDayStatus.h"
#include "ui/UIDoubleMoneyOffer.h"
#include "ui/UIGameUI.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <string>

namespace wl {
namespace {

// ---- looks ----------------------------------------------------------------------------------

constexpr glm::vec4 kPanel{0.07f, 0.08f, 0.1f, 0.62f};
constexpr glm::vec4 kTrack{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};
constexpr glm::vec4 kLotGreen{0.36f, 0.8f, 0.3f, 1.0f};
constexpr glm::vec4 kLoadAmber{0.96f, 0.6f, 0.1f, 1.0f};
constexpr glm::vec4 kTasksOrange{0.96f, 0.55f, 0.13f, 1.0f};
// Not used while building: it goes to UIGameUI as tasksColorCompleted, next to the button's
// background image.
constexpr glm::vec4 kTasksDone{0.3f, 0.72f, 0.32f, 1.0f};
constexpr glm::vec4 kAlertRed{0.9f, 0.16f, 0.16f, 1.0f};

// The vehicle icons of the load bar; the front end draws sprites by shape, so each gets its colour.
constexpr const char* kIconForkLift = "Arrow";
constexpr const char* kIconBigForkLift = "Star";
constexpr const char* kIconFuel = "Circle";

// Fractions of a rectangle, with y 1 at the top. They serve both as anchor and as pivot: the same
// value for both pins an element's corner to its parent's, and the offset then moves it inward, so
// from the top right both offsets are negative.
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kLeft{0.0f, 0.5f};

// Both anchors are the same point, so `size` is the element's real size whatever its parent
// measures, and `position` runs from that point to the pivot.
RectTransform& Rect(World& world, const char* name, RectTransform& parent, glm::vec2 anchor, glm::vec2 pivot,
                    glm::vec2 position, glm::vec2 size) {
    RectTransform& rect = RectTransform::Create(world, name, &parent);
    rect.Set(anchor, anchor, pivot, position, size);
    return rect;
}

/// Fills its parent, `inset` units in from every side.
RectTransform& Fill(World& world, const char* name, RectTransform& parent, float inset = 0.0f,
                    glm::vec2 pivot = kCentre) {
    RectTransform& rect = RectTransform::Create(world, name, &parent);
    // The anchors span the whole parent, so the size given here is a difference from the parent's:
    // an inset of 24 in a 108 button leaves 60.
    rect.Set({0, 0}, {1, 1}, pivot, {0, 0}, glm::vec2(-2.0f * inset));
    return rect;
}

// Images ignore pointers unless asked, so decoration laid over a button can't swallow its taps.
Image& Look(RectTransform& rect, const char* sprite, glm::vec4 color, bool catchesPointers = false) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = catchesPointers;
    return image;
}

Label& Text(RectTransform& rect, float size, TextAlign alignment = TextAlign::Center) {
    Label& label = rect.gameObject().AddComponent<Label>();
    label.fontSize = size;
    label.alignment = alignment;
    label.wordWrap = false;
    label.color = kWhite;
    label.raycastTarget = false;
    return label;
}

// ---- parts ----------------------------------------------------------------------------------

void BuildCash(World& world, RectTransform& root) {
    RectTransform& panel = Rect(world, "Cash", root, kTopLeft, kTopLeft, {24, -36}, {300, 96});
    Look(panel, "Pill", kPanel);
    panel.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    RectTransform& coin = Rect(world, "Coin", panel, kLeft, kLeft, {10, 0}, {76, 76});
    Look(coin, "Coin", kGold);
    RectTransform& amount = Fill(world, "Amount", panel);
    // Replaces Fill's placement to make room for the coin: in the 300 wide panel the text is 188
    // wide and centred at 198, so it runs from 104 to 292, while the coin ends at 86.
    amount.Set({0, 0}, {1, 1}, kCentre, {48, 0}, {-112, 0});
    Label& label = Text(amount, 50, TextAlign::Left);
    label.SetText("0");
    panel.gameObject().AddComponent<UICashText>().textUI = &label;
}

void BuildDayStatus(World& world, RectTransform& root) {
    // The 150 units of height are nearly used up: the level text takes 8 to 74 from the top and
    // the track starts at 76, so enlarging either makes them overlap.
    RectTransform& panel = Rect(world, "DayStatus", root, kTop, kTop, {0, -30}, {420, 150});
    Look(panel, "Panel", kPanel);
    panel.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    RectTransform& levelRect = Rect(world, "Level", panel, kTop, kTop, {0, -8}, {400, 66});
    // Blank until UIDayStatus names the level, half a second in: no wrong number flashes first.
    Label& level = Text(levelRect, 52);

    RectTransform& track = Rect(world, "Track", panel, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 16}, {392, 58});
    Look(track, "Pill", kTrack);
    // The left pivot matters: the bar is filled by scaling it along X, and it must grow from its
    // left end rather than from its middle.
    RectTransform& fill = Fill(world, "Bar", track, 5, kLeft);
    Look(fill, "Pill", kLotGreen);
    // Empty until UIDayStatus, which gets this object below, sets the scale.
    fill.transform().SetLocalScale({0, 1, 1});
    RectTransform& progressRect = Fill(world, "LevelProgress", track);
    Label& progress = Text(progressRect, 28);
    progress.SetText("CLEAR THE WRECKLOT!");

    UIDayStatus& status = panel.gameObject().AddComponent<UIDayStatus>();
    status.txLevelProgress = &progress;
    status.statusText = &level;
    status.bar = &fill.gameObject();
}

// The panel sits in a holder scaled 3 times, so the fixed slide positions (40 on screen, -100
// off) carry it fully out past the left edge; its pivot lies 30 % in, so on screen its left end
// is tucked just behind that edge.
void BuildCapacityBar(World& world, RectTransform& root) {
    // The top left pivot keeps the corner in place under the scale of 3: the holder covers 450 x
    // 108 canvas units, from 200 to 308 below the top, clear of the cash panel that ends at 132.
    RectTransform& holder = Rect(world, "CapacityBar", root, kTopLeft, kTopLeft, {0, -200}, {150, 36});
    holder.transform().SetLocalScale({3, 3, 1});
    holder.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;

    // The pivot lies 42 units into the 140 wide panel. At x -100 it spans -142 to -2, fully
    // hidden; at 40 it spans -2 to 138. Changing the width or the pivot shifts both ends, so check
    // them against the slide positions.
    RectTransform& container =
        Rect(world, "Container", holder, kLeft, {0.3f, 0.5f}, {UICapacityBar::kHiddenX, 0}, {140, 34});
    Look(container, "Pill", kPanel);
    RectTransform& badge = Rect(world, "IconBadge", container, kLeft, kLeft, {14, 0}, {28, 28});
    Look(badge, "Circle", {0.0f, 0.0f, 0.0f, 0.4f});
    RectTransform& iconRect = Fill(world, "Icon", badge, 5);
    Image& icon = Look(iconRect, kIconForkLift, kLoadAmber);
    // The keys are the same sprite names that UICapacityBar receives below. A new icon needs an
    // entry here as well as a field there.
    iconRect.gameObject().AddComponent<SpriteTint>().colors = {{kIconForkLift, kLoadAmber},
                                                               {kIconBigForkLift, {1.0f, 0.5f, 0.12f, 1.0f}},
                                                               {kIconFuel, {0.95f, 0.3f, 0.2f, 1.0f}}};

    RectTransform& track = Rect(world, "Track", container, kLeft, kLeft, {46, 0}, {88, 20});
    Look(track, "Pill", kTrack);
    // Pivoted on the left for the same reason as the day bar: it fills by its X scale, starting at
    // 0.
    RectTransform& fill = Fill(world, "Bar", track, 2, kLeft);
    Look(fill, "Pill", kLoadAmber);
    fill.transform().SetLocalScale({0, 1, 1});
    RectTransform& statusRect = Fill(world, "Status", track);
    Label& status = Text(statusRect, 13);

    UICapacityBar& bar = holder.gameObject().AddComponent<UICapacityBar>();
    bar.iconForkLift = kIconForkLift;
    bar.iconBigForkLift = kIconBigForkLift;
    bar.iconFuel = kIconFuel;
    bar.container = &container;
    bar.icon = &icon;
    bar.statusText = &status;
    bar.bar = &fill.gameObject();
}

Button& RoundButton(World& world, RectTransform& root, const char* name, glm::vec2 position, glm::vec4 color,
                    const char* glyph) {
    RectTransform& rect = Rect(world, name, root, kTopRight, kTopRight, position, {108, 108});
    // The one part of the button that catches pointers; the glyph above it doesn't, so a tap on
    // the glyph still counts for the button.
    Look(rect, "Circle", color, true);
    Button& button = rect.gameObject().AddComponent<Button>();
    button.pressedScale = 0.92f;
    RectTransform& glyphRect = Fill(world, "Glyph", rect, 24);
    Look(glyphRect, glyph, kWhite);
    return button;
}

void BuildButtons(World& world, RectTransform& root, UIGameUI& hud) {
    Button& settings = RoundButton(world, root, "BtSettings", {-24, -36}, kPanel, "Gear");
    // The listener holds a Ref and checks it at every tap instead of keeping the bare reference,
    // so a tap does nothing if the HUD can no longer be reached.
    settings.AddListener([ui = Ref<UIGameUI>(&hud)] {
        if (UIGameUI* target = ui.Get()) target->TapConfig();
    });

    // 128 below the settings button: its height of 108 plus a gap of 20.
    Button& tasks = RoundButton(world, root, "BtTasks", {-24, -164}, kTasksOrange, "Star");
    tasks.AddListener([ui = Ref<UIGameUI>(&hud)] {
        if (UIGameUI* target = ui.Get()) target->TapTasks();
    });
    // Centred 12 units in from the button's top right corner and 40 across, so it sticks out 8
    // units past the button's square.
    RectTransform& mark =
        Rect(world, "TasksCheck", RectTransform::Of(tasks.gameObject()), kTopRight, kCentre, {-12, -12}, {40, 40});
    Look(mark, "Circle", kAlertRed);
    RectTransform& bang = Fill(world, "Text", mark);
    Text(bang, 30).SetText("!");

    hud.btTasks = &tasks.gameObject();
    hud.tasksCheck = &mark.gameObject();
    // Finds the circle RoundButton put on the button's own object; the star's image is on a child.
    hud.tasksBg = tasks.GetComponent<Image>();
    hud.tasksColorCompleted = kTasksDone;
}

// A full-screen veil with a knob swinging inside its ring. It catches no pointers: the first
// touch anywhere reaches the joystick and dismisses the hint (UIControllers).
void BuildControlsHint(World& world, RectTransform& root) {
    RectTransform& veil = Fill(world, "Controllers", root);
    Look(veil, "", {0.0f, 0.0f, 0.0f, 0.35f});
    veil.gameObject().AddComponent<UIControllers>();

    RectTransform& ring = Rect(world, "Ring", veil, {0.5f, 0.0f}, kCentre, {0, 560}, {300, 300});
    Look(ring, "Ring", {1.0f, 1.0f, 1.0f, 0.85f});
    RectTransform& knob = Rect(world, "Knob", ring, kCentre, kCentre, {-70, 0}, {120, 120});
    Look(knob, "Knob", kWhite);
    // Swings from the knob's start at -70 to 70 and back, 0.9 s each way. With a radius of 60 the
    // knob reaches 130 from the centre, inside the ring's 150.
    world.tweens().MoveLocalAxis(knob.gameObject(), Axis::X, 70.0f, 0.9f).SetEase(Ease::InOutSine).SetLoopPingPong();

    RectTransform& caption = Rect(world, "Caption", veil, {0.5f, 0.0f}, kCentre, {0, 800}, {1000, 90});
    Label& text = Text(caption, 60);
    text.SetText("HOLD & DRAG TO MOVE");
    RectTransform& tapRect = Rect(world, "Tap", veil, {0.5f, 0.0f}, kCentre, {0, 330}, {1000, 60});
    Label& tap = Text(tapRect, 36);
    tap.SetText("<color=#FFD23F>TAP TO PLAY</color>");
}

// The root carries the canvas and the HUD-wide components; every visible part hangs below it as a
// child.
void BuildGameUI(GameObject& root) {
    World& world = root.world();
    RectTransform& rect = RectTransform::Of(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = 10;
    UIGameUI& hud = root.AddComponent<UIGameUI>();
    root.AddComponent<UIDoubleMoneyOffer>();
    BuildCash(world, rect);
    BuildDayStatus(world, rect);
    BuildCapacityBar(world, rect);
    BuildButtons(world, rect, hud);
    BuildControlsHint(world, rect);
}

// ---- cash icons -----------------------------------------------------------------------------

constexpr int kCashIcons = 6;
constexpr float kCashIconSpread = 1.8f;  // world units from the centre
constexpr float kCoinSize = 0.7f;        // world units across, at the icon's rest scale 1

// Each icon is a billboard coin under its CashAnim object, so CashAnim's scales (0, 2, 1.6)
// size the coin without touching the canvas's own scale.
void BuildCashIcons(GameObject& root, bool fast) {
    World& world = root.world();
    for (int i = 0; i < kCashIcons; ++i) {
        // Spaces the icons 60 degrees apart, while their height steps through 0, 0.6 and 1.2. Icon
        // 1 lands at about (0.9, 0.6, 1.56); icons opposite each other share a height.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCashIcons;
        GameObject& icon = world.CreateObject(fmt::format("Cash{}", i), &root.transform());
        icon.transform().SetLocalPosition(
            {std::cos(angle) * kCashIconSpread, 0.6f * static_cast<float>(i % 3), std::sin(angle) * kCashIconSpread});
        // The sole difference between the two cash templates.
        icon.AddComponent<CashAnim>().shouldDelay = fast;

        GameObject& coin = world.CreateObject("Coin", &icon.transform());
        // The canvas is 100 units across, so a scale of 0.007 makes the coin 0.7 world units wide;
        // when CashAnim scales the icon to 2 it shows at 1.4. Keep the 100 here equal to the size
        // set below.
        coin.transform().SetLocalScale(glm::vec3(kCoinSize / 100.0f));
        Canvas& canvas = coin.AddComponent<Canvas>();
        canvas.renderMode = Canvas::RenderMode::World;
        RectTransform::Of(coin).SetSizeDelta({100, 100});
        coin.AddComponent<FaceCamera>();
        Look(Fill(world, "Image", RectTransform::Of(coin)), "Coin", kGold);
    }
    // The icons leave the effect as they wake; the empty effect goes a moment later.
    world.Destroy(root, 0.5f);
}

}  // namespace

// Ties each template name to its builder. Both cash names lead to the same function, and the
// lambdas just fix its flag.
void RegisterHudTemplates(World& world) {
    world.templates().Register(kGameUITemplate, BuildGameUI);
    world.templates().Register(kCashIconsTemplate, [](GameObject& root) { BuildCashIcons(root, false); });
    world.templates().Register(kCashIconsFastTemplate, [](GameObject& root) { BuildCashIcons(root, true); });
}

}  // namespace wl
