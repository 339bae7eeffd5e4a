/*
 * Registers builders for the tasks panel, its rows, the settings panel and the tutorial hints. The
 * two panels share one frame, PanelRoot for the canvas and veil and Sheet for the titled card, and
 * then hang their own controls on it. Each builder adds the component that runs its part, binds
 * the buttons to that component's methods and fills its fields with references and sprite names.
 * The tasks panel holds only the name of the row template, so the rows are separate objects built
 * from their own registration.
 */
#include "content/ui/PanelTemplates.h"

#include "content/ui/SpriteTint.h"
#include "content/ui/UiBuild.h"
#include "platform/ui/Canvas.h"
#include "ui/TutoCtrl.h"
#include "ui/UIConfig.h"
#include "ui/UITaskItems.h"
#include "ui/UITasks.h"

namespace wl {
namespace {

using namespace ui;

// The distance from one row's top to the next; a row itself is 20 units lower (210), which leaves
// the gap between them.
constexpr float kTaskRowHeight = 230;
constexpr int kPanelSortOrder = 20;  // over the HUD (10)

/// The panel's own canvas with a veil over the level; returns the veil.
RectTransform& PanelRoot(GameObject& root, const char* veilName) {
    // The veil takes pointers, so the HUD beneath gets no touches while the panel is open. The
    // sheet is made a child of the veil, so it is drawn over it.
    World& world = root.world();
    root.AddComponent<Canvas>().sortOrder = kPanelSortOrder;
    RectTransform& veil = Fill(world, veilName, RectTransform::Of(root));
    Picture(veil, "", kVeil, true);
    return veil;
}

/// The sheet in the middle; it takes the taps that land on it, so only the veil closes.
RectTransform& Sheet(World& world, RectTransform& parent, glm::vec2 size, const char* title) {
    RectTransform& sheet = Box(world, "Sheet", parent, kCentre, {0, 0}, size);
    Picture(sheet, "Panel", kSheet, true);
    Text(Box(world, "Title", sheet, kTop, {0, -30}, {size.x - 200, 90}), 64, title);
    return sheet;
}

// Lays out one row and hands its changing parts to UITaskItems. The texts start empty, the bar at
// zero and the claimed mark hidden.
void BuildTaskItem(GameObject& root) {
    World& world = root.world();
    RectTransform& row = RectTransform::Of(root);
    row.Set(kTop, kTop, kTop, {0, 0}, {900, kTaskRowHeight - 20});
    Picture(row, "Rounded", {1, 1, 1, 0.08f});
    UITaskItems& item = root.AddComponent<UITaskItems>();

    RectTransform& description = Box(world, "Description", row, {0, 1}, {30, -22}, {600, 70});
    item.txDescription = &Text(description, 40, {}, TextAlign::Left);
    RectTransform& prize = Box(world, "Prize", row, {0, 1}, {30, -96}, {300, 56});
    Picture(Box(world, "Coin", prize, kLeft, {0, 0}, {50, 50}), "Coin", kGold);
    item.txPrize = &Text(Box(world, "Amount", prize, kLeft, {64, 0}, {230, 56}), 42, {}, TextAlign::Left);

    RectTransform& track = Box(world, "Track", row, {0, 0}, {30, 24}, {600, 36});
    Picture(track, "Pill", {0, 0, 0, 0.5f});
    // The left pivot makes the bar grow rightwards when its x scale changes. Inset by 4 it is 592
    // wide at full scale, so a scale of 0.5 covers the left 296 units.
    RectTransform& bar = Fill(world, "Bar", track, 4, kLeft);
    item.progressBar = &Picture(bar, "Pill", UITaskItems::kOpenTint);
    bar.transform().SetLocalScale({0, 1, 1});

    Button& claim = TextButton(world, "BtClaim", row, kRight, {-30, 0}, {210, 110}, kWhite, "CLAIM", Call(item, &UITaskItems::TapClaim));
    // Set before the SpriteTint below, which uses these names as its keys: the button's look is
    // switched by sprite name, green for the one and grey for the other.
    item.buttonOn = "Button";
    item.buttonOff = "Rounded";
    claim.gameObject().AddComponent<SpriteTint>().colors = {{item.buttonOn, kGreen}, {item.buttonOff, kGrey}};
    item.btClaim = &claim.gameObject();
    // With its pivot in the centre the mark sits exactly where the claim button's middle is: 30 +
    // 210 / 2 = 135 from the right edge.
    RectTransform& claimed = Box(world, "IconClaimed", row, kRight, {-135, 0}, {110, 110}, kCentre);
    Picture(claimed, "Check", kGreen);
    claimed.gameObject().SetActive(false);
    item.iconClaimed = &claimed.gameObject();
}

// The veil and the close button call the same method, so both ways out behave alike.
void BuildTasksUI(GameObject& root) {
    World& world = root.world();
    RectTransform& veil = PanelRoot(root, "Background");
    UITasks& panel = root.AddComponent<UITasks>();
    veil.gameObject().AddComponent<Button>().AddListener(Call(panel, &UITasks::TapBackground));
    RectTransform& sheet = Sheet(world, veil, {980, 1180}, "TASKS");
    RectTransform& close = Box(world, "BtClose", sheet, {1, 1}, {-24, -24}, {96, 96});
    Picture(close, "Close", kWhite, true);
    close.gameObject().AddComponent<Button>().AddListener(Call(panel, &UITasks::TapBackground));
    RectTransform& windows = Box(world, "Windows", sheet, kTop, {0, -150}, {900, 1000});
    panel.windows = &windows.gameObject();
    panel.rowTemplate = kTaskItemTemplate;
    // Windows has no scrolling. At this spacing four rows take 4 * 230 - 20 = 910 of its 1000
    // units; a fifth would run past its end.
    panel.rowSpacing = kTaskRowHeight;
}

// One settings row: its name on the left, the switch on the right; the whole row is the button.
Image& SwitchRow(World& world, RectTransform& sheet, int index, const char* name, const char* caption,
                 std::function<void()> onTap) {
    // Rows are 140 high and 170 apart. Row 3 ends 170 + 510 + 140 = 820 below the sheet's top,
    // just where the CLOSE button begins (1000 - 50 - 130), so a fifth row needs a taller sheet.
    // The returned image has no sprite yet.
    RectTransform& row = Box(world, name, sheet, kTop, {0, -170 - 170 * static_cast<float>(index)}, {860, 140});
    Picture(row, "Rounded", {1, 1, 1, 0.08f}, true);
    row.gameObject().AddComponent<Button>().AddListener(std::move(onTap));
    Text(Box(world, "Caption", row, kLeft, {40, 0}, {520, 90}), 54, caption, TextAlign::Left);
    RectTransform& knob = Box(world, "Switch", row, kRight, {-40, 0}, {110, 110});
    return Picture(knob, "", kWhite);
}

// The veil gets no button here, so a tap beside the sheet does not close the panel; CLOSE does.
void BuildConfig(GameObject& root) {
    World& world = root.world();
    RectTransform& veil = PanelRoot(root, "Background");
    UIConfig& panel = root.AddComponent<UIConfig>();
    RectTransform& sheet = Sheet(world, veil, {960, 1000}, "SETTINGS");
    panel.switchOn = "Check";
    panel.switchOff = "Cross";
    panel.switchSounds = &SwitchRow(world, sheet, 0, "Sound", "Sound", Call(panel, &UIConfig::TapSound));
    panel.switchVibration = &SwitchRow(world, sheet, 1, "Haptics", "Vibration", Call(panel, &UIConfig::TapVibration));
    panel.switchShadows = &SwitchRow(world, sheet, 2, "Shadows", "Shadows", Call(panel, &UIConfig::TapShadows));
    panel.switchAntialiasing = &SwitchRow(world, sheet, 3, "AntiAliasing", "Anti-aliasing", Call(panel, &UIConfig::TapAntiAliasing));
    // Runs after the sprite names and all four switches are set, since it reads both. Each switch
    // then turns green or red with its sprite.
    for (Image* image : {panel.switchSounds.Get(), panel.switchVibration.Get(), panel.switchShadows.Get(), panel.switchAntialiasing.Get()})
        image->gameObject().AddComponent<SpriteTint>().colors = {{panel.switchOn, kGreen}, {panel.switchOff, {0.9f, 0.25f, 0.2f, 1}}};
    TextButton(world, "BtClose", sheet, kBottom, {0, 50}, {420, 130}, kGreen, "CLOSE", Call(panel, &UIConfig::TapClose));
}

// Places a hint 430 below the top, just under the progress strip, which ends at 322 + 90 = 412.
// The hints all use this same place, so they can only be read one at a time.
Ref<GameObject> Hint(World& world, RectTransform& root, const char* name, const char* icon, const char* text) {
    RectTransform& hint = Box(world, name, root, kTop, {0, -430}, {980, 180});
    Picture(hint, "Panel", {0.05f, 0.06f, 0.08f, 0.8f});
    Picture(Box(world, "Icon", hint, kLeft, {30, 0}, {110, 110}), icon, kGold);
    Label& label = Text(Box(world, "Text", hint, kLeft, {170, 0}, {780, 160}), 50, text, TextAlign::Left);
    label.wordWrap = true;
    return &hint.gameObject();
}

// Leaves all four hints active and gives them to TutoCtrl. The 5 in the second text is written out
// by hand and does not follow any setting.
void BuildTutorial(GameObject& root) {
    World& world = root.world();
    root.AddComponent<Canvas>().sortOrder = 11;  // over the HUD, under its panels
    RectTransform& rect = RectTransform::Of(root);
    TutoCtrl& tutorial = root.AddComponent<TutoCtrl>();
    tutorial.Tuto01 = Hint(world, rect, "Tuto01", "Arrow", "Follow the arrow to the <color=#46C774>green pad</color> and take the forklift");
    tutorial.Tuto02 = Hint(world, rect, "Tuto02", "Star", "Drive into the wrecks: stack <color=#FFD23F>5</color> of them on your forks");
    tutorial.Tuto03 = Hint(world, rect, "Tuto03", "Coin", "Unload at the machine's <color=#F2B32E>UNLOAD</color> zone to earn cash");
    tutorial.Tuto04 = Hint(world, rect, "Tuto04", "Gear", "Spend your cash on the <color=#F5A623>upgrades pad</color> for a bigger, faster forklift");
}

}  // namespace

// The tasks panel refers to its rows by name only, so the row template must stay registered under
// kTaskItemTemplate.
void RegisterPanelTemplates(World& world) {
    world.templates().Register(kTasksUITemplate, BuildTasksUI);
    world.templates().Register(kTaskItemTemplate, BuildTaskItem);
    world.templates().Register(kConfigTemplate, BuildConfig);
    world.templates().Register(kTutorialTemplate, BuildTutorial);
}

}  // namespace wl
