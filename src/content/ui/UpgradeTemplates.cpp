/*
 * Builds the upgrade screens and the ground pads as object trees and registers their builders with
 * the world. The screens share a bottom sheet, item rows and locked messages: Row creates a row's
 * widgets, and the builders copy the resulting pointers into the panel component's fields. Button
 * handlers hold a Ref to that component and do nothing once it is gone. Switchable looks rest on
 * sprite names: panels are given an on and an off name, and SpriteTint turns whichever is set into
 * a colour. Creation order is drawing order among siblings.
 */
#include "content/ui/UpgradeTemplates.h"

#include "content/looks/Shapes.h"
#include "content/ui/SpriteTint.h"
#include "platform/camera/FaceCamera.h"
#include "platform/core/Rotations.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/TriggerShatterUpgrade.h"
#include "ui/TriggerSmasherUpgrade.h"
#include "ui/TriggerUpgrades.h"
#include "ui/UICanvasUpgrade.h"
#include "ui/UIMachineCrusher.h"
#include "ui/UIMachineShatter.h"
#include "ui/UIUpgradeBigForkLift.h"
#include "ui/UIUpgradeCrusher.h"
#include "ui/UIUpgradeForkLift.h"
#include "ui/UIUpgradeMachine.h"
#include "ui/UIUpgradeWorkers.h"

#include <functional>
#include <string>

namespace wl {
namespace {

using shapes::Rgb;

// ---- looks ----------------------------------------------------------------------------------

// Sprite names of the switchable looks; SpriteTint gives each its colour.
constexpr const char* kButtonOn = "Button";
// The on and off names of a pair must differ, since SpriteTint takes the first entry that matches:
// with equal names the off look would be drawn in the on colour.
constexpr const char* kButtonOff = "Rounded";
constexpr const char* kPipOn = "Pill";
constexpr const char* kPipOff = "RoundedRect";

const glm::vec4 kGreen = Rgb(0x4cd137);
const glm::vec4 kGrey = Rgb(0x5d6673);
const glm::vec4 kTabOn = Rgb(0xf5a623);
const glm::vec4 kTabOff = Rgb(0x3b4452);
const glm::vec4 kPipLit = Rgb(0xffd23f);
const glm::vec4 kPipDark = Rgb(0x56606e);
const glm::vec4 kSheet{0.11f, 0.13f, 0.17f, 0.97f};
// White at 7 percent opacity, so a row shows as a slightly lighter band on the dark sheet.
const glm::vec4 kRow{1, 1, 1, 0.07f};
const glm::vec4 kWhite{1, 1, 1, 1};

// On a canvas 1080 wide this leaves 20 units on either side of the sheet, and the body of 980
// leaves another 30 inside it.
constexpr float kSheetWidth = 1040;
constexpr float kBodyWidth = 980;
// The distance from one row to the next; the row's own box is 8 units lower, which makes the gap.
constexpr float kRowHeight = 110;

// ---- small builders -------------------------------------------------------------------------

RectTransform& Box(World& world, const char* name, RectTransform& parent, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                   glm::vec2 size) {
    // Both anchors are the same point, so the size is absolute and does not follow the parent.
    // With y up, boxes hung from a parent's top edge take negative y offsets.
    RectTransform& rect = RectTransform::Create(world, name, &parent);
    rect.Set(anchor, anchor, pivot, position, size);
    return rect;
}

RectTransform& Fill(World& world, const char* name, RectTransform& parent) {
    RectTransform& rect = RectTransform::Create(world, name, &parent);
    // Anchors on opposite corners with a zero size delta make the rectangle follow the parent's
    // size.
    rect.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return rect;
}

Image& Picture(RectTransform& rect, std::string sprite, glm::vec4 color, bool catchesPointer = false) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    // Off by default, so decorations leave the pointer to the button or sheet they are drawn on.
    // Whatever is to be pressed has to ask for it.
    image.raycastTarget = catchesPointer;
    return image;
}

Label& Text(RectTransform& rect, std::string text, float size, TextAlign alignment = TextAlign::Center) {
    Label& label = rect.gameObject().AddComponent<Label>();
    label.SetText(std::move(text));
    label.fontSize = size;
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}

// Adds a new SpriteTint on each call, so call it once per image. To change the colours later, edit
// the existing component as the tabs do; a second one would write the same image's colour every
// frame too.
void Tint(Image& image, const char* on, glm::vec4 onColor, const char* off, glm::vec4 offColor) {
    image.gameObject().AddComponent<SpriteTint>().colors = {{on, onColor}, {off, offColor}};
}

/// A pressable picture that starts in the "off" look.
Image& PressButton(World& world, const char* name, RectTransform& parent, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                   glm::vec2 size, std::function<void()> onPress) {
    RectTransform& rect = Box(world, name, parent, anchor, pivot, position, size);
    // Sprite and colour already agree with the off entry of the tint below, so the button looks
    // right before SpriteTint has run for the first time.
    Image& image = Picture(rect, kButtonOff, kGrey, true);
    Tint(image, kButtonOn, kGreen, kButtonOff, kGrey);
    Button& button = rect.gameObject().AddComponent<Button>();
    button.pressedScale = 0.95f;
    // The look and the listener are not linked here: a button in the off look still has its
    // handler, so the handler has to decide whether the tap counts.
    button.AddListener(std::move(onPress));
    return image;
}

/// The canvas a panel template draws on, above the HUD.
void PanelCanvas(GameObject& root) {
    RectTransform::Of(root);
    root.AddComponent<Canvas>().sortOrder = 20;
}

/// The sliding sheet at the bottom of the screen, parked below it until its canvas starts.
RectTransform& Sheet(World& world, GameObject& root, float height, const char* title, Label** titleLabel,
                     std::function<void()> onClose) {
    // Anchor and pivot are both at the bottom centre, so y = -height puts the sheet's top edge
    // exactly on the bottom of the screen. The 700 unit sheet covers -700 to 0 and is fully shown
    // at y = 0.
    RectTransform& sheet = Box(world, "Container", RectTransform::Of(root), {0.5f, 0}, {0.5f, 0}, {0, -height}, {kSheetWidth, height});
    // Catches pointers over the whole sheet, so a tap between two buttons does not reach what lies
    // below.
    Picture(Fill(world, "Background", sheet), "Panel", kSheet, true);
    Label& label = Text(Box(world, "Title", sheet, {0.5f, 1}, {0.5f, 1}, {0, -18}, {820, 70}), title, 46);
    // The out parameter is optional: the upgrades canvas keeps the label in its `textTitle`, while
    // the machine canvases pass null and leave the title as built.
    if (titleLabel) *titleLabel = &label;
    RectTransform& close = Box(world, "Close", sheet, {1, 1}, {1, 1}, {-18, -14}, {84, 84});
    Picture(close, "Close", kWhite, true);
    close.gameObject().AddComponent<Button>().AddListener(std::move(onClose));
    return sheet;
}

/// The message shown instead of a subject's items while it is locked.
GameObject& LockedMessage(World& world, RectTransform& parent, glm::vec2 position, glm::vec2 size, const char* text) {
    // The contents need about 210 units of height: the lock reaches 95 above the centre and the
    // text 105 below it. The lowest box in use is 212 high. The box is created active, and callers
    // store the returned object in their panel so that it can be switched.
    RectTransform& box = Box(world, "NotUnlocked", parent, {0.5f, 1}, {0.5f, 1}, position, size);
    Picture(box, "Rounded", glm::vec4(0, 0, 0, 0.3f));
    Picture(Box(world, "Lock", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {110, 110}), "Lock", Rgb(0xc8ced6));
    Text(Box(world, "Text", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {size.x - 40, 90}), text, 34);
    return box.gameObject();
}

/// One upgrade item row: description, pips, free and buy buttons.
struct ItemRow {
    // Plain pointers to objects in the world, used only while a panel is being built; the values
    // are copied into the panel's fields before the struct goes out of scope.
    GameObject* row = nullptr;
    Label* text = nullptr;
    GameObject* bar = nullptr;
    Image* free = nullptr;
    Image* buy = nullptr;
    Label* price = nullptr;
};

// Builds one row `top` units below the parent's top edge and returns its widgets. Text, pips and
// price start empty or dark, and both buttons start in the off look; the row holds no state of its
// own, so the panel has to fill it in.
ItemRow Row(World& world, RectTransform& parent, const char* name, float top, int pips, std::function<void()> onFree,
            std::function<void()> onBuy) {
    // Two columns that never meet: the description and its pips on the left, the buttons on the
    // right, with a gap between them that holds at every screen size (the canvas scales as one).
    constexpr float kLeft = 20;
    constexpr float kTextWidth = 528;
    constexpr float kBarWidth = 480;
    constexpr float kBuyWidth = 216;
    constexpr float kFreeWidth = 176;
    constexpr float kEdge = 14;
    constexpr float kButtonGap = 14;
    // The sum is exactly tight: 20 + 528 + 12 = 560 on the left and 980 - 14 - 216 - 14 - 176 =
    // 560 on the right. Widening any column by one unit stops the build until another one gives
    // way.
    static_assert(kLeft + kTextWidth + 12 <= kBodyWidth - kEdge - kBuyWidth - kButtonGap - kFreeWidth,
                  "the description column must end before the free button");

    ItemRow refs;
    RectTransform& row = Box(world, name, parent, {0.5f, 1}, {0.5f, 1}, {0, -top}, {kBodyWidth, kRowHeight - 8});
    Picture(row, "Rounded", kRow);
    refs.row = &row.gameObject();
    refs.text = &Text(Box(world, "Text", row, {0, 1}, {0, 1}, {kLeft, -6}, {kTextWidth, 56}), "", 26, TextAlign::Left);

    RectTransform& bar = Box(world, "Bar", row, {0, 1}, {0, 1}, {kLeft, -72}, {kBarWidth, 22});
    refs.bar = &bar.gameObject();
    // The bar keeps its width whatever the count: 20 pips get a step of 24 and are 20 wide, 10
    // pips get a step of 48 and are 44 wide.
    const float step = kBarWidth / static_cast<float>(pips);
    for (int i = 0; i < pips; ++i) {
        RectTransform& pip = Box(world, "Pip", bar, {0, 0.5f}, {0, 0.5f}, {static_cast<float>(i) * step, 0}, {step - 4, 20});
        Image& image = Picture(pip, kPipOff, kPipDark);
        // Each pip has its own tint, so it can be lit by setting its sprite name alone. The pips
        // are the bar's only children and are created left to right, so child order is fill order.
        Tint(image, kPipOn, kPipLit, kPipOff, kPipDark);
    }

    // Right-anchored, so the offset skips the buy button: 14 + 216 + 14 = 244 from the row's right
    // edge. The free button then covers 560 to 736 of the row, and the buy button 750 to 966.
    refs.free = &PressButton(world, "BtFree", row, {1, 0.5f}, {1, 0.5f}, {-(kEdge + kBuyWidth + kButtonGap), 0}, {kFreeWidth, 80},
                             std::move(onFree));
    RectTransform& freeRect = refs.free->rectTransform();
    Picture(Box(world, "Play", freeRect, {0, 0.5f}, {0, 0.5f}, {16, 0}, {36, 36}), "Play", kWhite);
    Text(Box(world, "Text", freeRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 0}, {110, 60}), "FREE", 28);

    refs.buy = &PressButton(world, "BtBuy", row, {1, 0.5f}, {1, 0.5f}, {-kEdge, 0}, {kBuyWidth, 80}, std::move(onBuy));
    refs.price = &Text(Fill(world, "Price", refs.buy->rectTransform()), "", 28);
    return refs;
}

// ---- the upgrades canvas --------------------------------------------------------------------

constexpr float kCanvasSheetHeight = 700;
// The tabs are 88 high and end at 192, 14 units above the body at 206. The body ends at 206 + 480
// = 686, inside the sheet of 700.
constexpr float kTabTop = 104;
constexpr float kBodyTop = 206;
constexpr float kBodyHeight = 480;

// Creates a tab's body with its panel component and hands it the sprite names to switch between.
// The body is already inactive when this returns, so the rows, status and locked message that
// callers add afterwards are built under an inactive parent.
template <typename Panel>
Panel& TabPanel(World& world, RectTransform& sheet, const char* name) {
    RectTransform& body = Box(world, name, sheet, {0.5f, 1}, {0.5f, 1}, {0, -kBodyTop}, {kBodyWidth, kBodyHeight});
    Panel& panel = body.gameObject().AddComponent<Panel>();
    panel.buyButtonActive = kButtonOn;
    panel.buyButtonInactive = kButtonOff;
    panel.barActive = kPipOn;
    panel.barInactive = kPipOff;
    body.gameObject().SetActive(false);  // a tab starts the first time it is shown
    return panel;
}

/// Rows for a panel's items at `tops`, with their pip counts, wired to its handlers.
template <typename Panel>
void Items(World& world, Panel& panel, RectTransform& parent, std::initializer_list<std::pair<float, int>> rows) {
    // The handlers copy this Ref instead of a raw pointer, so a tap that arrives after the panel
    // is gone is dropped.
    Ref<Panel> self(&panel);
    int item = 0;
    for (const auto& [top, pips] : rows) {
        // Counts from 1 and is captured by value, so each handler keeps the number of its own row.
        // The same number picks the row's name, its tap methods and the fields it is stored in,
        // which keeps the three in step.
        ++item;
        auto onFree = [self, item] {
            if (!self) return;
            // An ordinary run-time branch, so all three pairs of tap methods and all three sets of
            // item fields must exist in every Panel type used here, even one that passes two rows.
            // The last branch takes any number above 2, so a fourth row would replace the third
            // row's references.
            if (item == 1) self->TapFreeItem1();
            else if (item == 2) self->TapFreeItem2();
            else self->TapFreeItem3();
        };
        auto onBuy = [self, item] {
            if (!self) return;
            if (item == 1) self->TapBuyItem1();
            else if (item == 2) self->TapBuyItem2();
            else self->TapBuyItem3();
        };
        const ItemRow row = Row(world, parent, item == 1 ? "Item1" : item == 2 ? "Item2" : "Item3", top, pips, onFree, onBuy);
        if (item == 1) {
            panel.item1 = row.row, panel.textItem1 = row.text, panel.barItem1 = row.bar;
            panel.btFreeItem1 = row.free, panel.btBuyItem1 = row.buy, panel.btPriceItem1 = row.price;
        } else if (item == 2) {
            panel.item2 = row.row, panel.textItem2 = row.text, panel.barItem2 = row.bar;
            panel.btFreeItem2 = row.free, panel.btBuyItem2 = row.buy, panel.btPriceItem2 = row.price;
        } else {
            panel.item3 = row.row, panel.textItem3 = row.text, panel.barItem3 = row.bar;
            panel.btFreeItem3 = row.free, panel.btBuyItem3 = row.buy, panel.btPriceItem3 = row.price;
        }
    }
}

Label& StatusLabel(World& world, RectTransform& parent) {
    // Takes the top 110 units of the body, which is why tabs with a status line start their rows
    // at 112 instead of 0.
    Label& label = Text(Box(world, "Status", parent, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kBodyWidth, 110}), "", 30);
    return label;
}

void BuildCanvasUpgrades(GameObject& root) {
    World& world = root.world();
    PanelCanvas(root);
    UICanvasUpgrade& canvas = root.AddComponent<UICanvasUpgrade>();
    // Needed before the sheet is built, because the close handler passed to Sheet captures it.
    Ref<UICanvasUpgrade> self(&canvas);
    Label* title = nullptr;
    RectTransform& sheet = Sheet(world, root, kCanvasSheetHeight, "UPGRADE FORKLIFT TRUCK", &title, [self] {
        if (self) self->TapClose();
    });
    canvas.container = &sheet;
    canvas.textTitle = title;
    canvas.buttonActive = kButtonOn;
    canvas.buttonInactive = kButtonOff;

    // Tabs.
    struct Tab {
        const char* name;
        const char* text;
        // Pointers to members let one loop wire all the tabs: `tap` is the method to call on the
        // canvas, `button` the field that receives the tab's image.
        void (UICanvasUpgrade::*tap)();
        Ref<Image> UICanvasUpgrade::*button;
    };
    const Tab tabs[] = {{"TabForkLift", "FORKLIFT", &UICanvasUpgrade::TapForkLift, &UICanvasUpgrade::btForkLift},
                        {"TabCrusher", "CRUSHER\nTRUCK", &UICanvasUpgrade::TapShrederer, &UICanvasUpgrade::btCrusher},
                        {"TabCrusherMachine", "CRUSHER\nMACHINE", &UICanvasUpgrade::TapShredererMachine, &UICanvasUpgrade::btCrusherMachine},
                        {"TabWorkers", "WORKERS", &UICanvasUpgrade::TapWorkerForklift, &UICanvasUpgrade::btWorkers}};
    constexpr float kTabWidth = 236, kTabGap = 12;
    for (int i = 0; i < 4; ++i) {
        const Tab& tab = tabs[i];
        // Four tabs and three gaps are 4 * 236 + 3 * 12 = 980 wide, the width of the body. Centred
        // on the sheet, their left edges fall at -490, -242, 6 and 254, hence the pivot on the
        // left.
        const float x = -(kTabWidth * 4 + kTabGap * 3) * 0.5f + static_cast<float>(i) * (kTabWidth + kTabGap);
        // The method pointer is copied into the handler, because the `tabs` array is local and no
        // longer exists when a tap comes.
        Image& button = PressButton(world, tab.name, sheet, {0.5f, 1}, {0, 1}, {x, -kTabTop}, {kTabWidth, 88}, [self, tap = tab.tap] {
            if (self) ((*self).*tap)();
        });
        // PressButton has already added a SpriteTint with the green and grey of a buy button, so
        // the component is there and only its colours are replaced.
        button.gameObject().GetComponent<SpriteTint>()->colors = {{kButtonOn, kTabOn}, {kButtonOff, kTabOff}};
        Text(Fill(world, "Text", button.rectTransform()), tab.text, 28);
        // Member access binds tighter than the pointer-to-member operator, so this reads
        // `tab.button` first and then assigns that field of the canvas.
        canvas.*tab.button = &button;
    }

    // Forklift tab: the forklift's items, and below them the big forklift's.
    UIUpgradeForkLift& forkLift = TabPanel<UIUpgradeForkLift>(world, sheet, "UpgradeForkLift");
    RectTransform& forkLiftBody = *forkLift.gameObject().GetComponent<RectTransform>();
    Items(world, forkLift, forkLiftBody, {{0.0f, 20}, {kRowHeight, 10}});
    canvas.UpgradeForkLift = &forkLift.gameObject();
    // Sits under the two forklift rows, 220 down, with 480 - 220 = 260 units left. Being a child
    // of the forklift body, it is shown and hidden with that tab, so it does not go through
    // TabPanel and gets its sprite names by hand.
    RectTransform& bigArea = Box(world, "UpgradeBigForkLift", forkLiftBody, {0.5f, 1}, {0.5f, 1}, {0, -2 * kRowHeight}, {kBodyWidth, kBodyHeight - 2 * kRowHeight});
    UIUpgradeBigForkLift& big = bigArea.gameObject().AddComponent<UIUpgradeBigForkLift>();
    big.buyButtonActive = kButtonOn;
    big.buyButtonInactive = kButtonOff;
    big.barActive = kPipOn;
    big.barInactive = kPipOff;
    Text(Box(world, "Header", bigArea, {0.5f, 1}, {0.5f, 1}, {0, -4}, {kBodyWidth, 36}), "BIG FORKLIFT", 30);
    Items(world, big, bigArea, {{40.0f, 10}, {40.0f + kRowHeight, 10}});
    // Starts at 40 and is 212 high, so it ends at 252, just where the second row ends: it covers
    // both rows and leaves the header visible.
    big.notUnlocked = &LockedMessage(world, bigArea, {0, -40}, {kBodyWidth, 2 * kRowHeight - 8}, "BIG FORKLIFT LOCKED");

    // Crusher truck tab.
    UIUpgradeCrusher& crusher = TabPanel<UIUpgradeCrusher>(world, sheet, "UpgradeCrusher");
    RectTransform& crusherBody = *crusher.gameObject().GetComponent<RectTransform>();
    crusher.textStatus = &StatusLabel(world, crusherBody);
    // The rows start at 112, 222 and 332, and the last one ends at 434. The locked message below
    // is created after them and is 460 high, so it lies over the status line and all three rows.
    Items(world, crusher, crusherBody, {{112.0f, 10}, {112.0f + kRowHeight, 20}, {112.0f + 2 * kRowHeight, 10}});
    crusher.notUnlocked = &LockedMessage(world, crusherBody, {0, 0}, {kBodyWidth, kBodyHeight - 20}, "CRUSHER TRUCK LOCKED");
    canvas.UpgradeCrusher = &crusher.gameObject();

    // Crusher machine tab (the magnet machine).
    UIUpgradeMachine& machine = TabPanel<UIUpgradeMachine>(world, sheet, "UpgradeCrusherMachine");
    RectTransform& machineBody = *machine.gameObject().GetComponent<RectTransform>();
    machine.textStatus = &StatusLabel(world, machineBody);
    Items(world, machine, machineBody, {{112.0f, 20}, {112.0f + kRowHeight, 10}, {112.0f + 2 * kRowHeight, 10}});
    machine.notUnlocked = &LockedMessage(world, machineBody, {0, 0}, {kBodyWidth, kBodyHeight - 20}, "CRUSHER MACHINE LOCKED");
    canvas.UpgradeCrusherMachine = &machine.gameObject();

    // Worker forklift tab.
    UIUpgradeWorkers& workers = TabPanel<UIUpgradeWorkers>(world, sheet, "UpgradeWorkers");
    RectTransform& workersBody = *workers.gameObject().GetComponent<RectTransform>();
    // This tab has no status line, so its rows start at the top of the body.
    Items(world, workers, workersBody, {{0.0f, 20}, {kRowHeight, 10}});
    workers.notUnlocked = &LockedMessage(world, workersBody, {0, 0}, {kBodyWidth, kBodyHeight - 20}, "WORKERS LOCKED");
    canvas.UpgradeWorkers = &workers.gameObject();
}

// ---- the machine canvases -------------------------------------------------------------------

constexpr float kMachineSheetHeight = 560;

// Shared by the two machine screens, whose panel types must offer the same fields and tap methods.
// The panel sits on the root beside the canvas, and there are no tabs, so nothing is deactivated
// here.
template <typename Panel>
void BuildMachineCanvas(GameObject& root, const char* title, const char* lockedText) {
    World& world = root.world();
    PanelCanvas(root);
    Panel& panel = root.AddComponent<Panel>();
    Ref<Panel> self(&panel);
    RectTransform& sheet = Sheet(world, root, kMachineSheetHeight, title, nullptr, [self] {
        if (self) self->TapClose();
    });
    panel.container = &sheet;
    panel.buttonActive = kButtonOn;
    panel.buttonInactive = kButtonOff;
    panel.barActive = kPipOn;
    panel.barInactive = kPipOff;
    panel.textStatus = &Text(Box(world, "Status", sheet, {0.5f, 1}, {0.5f, 1}, {0, -100}, {kBodyWidth, 110}), "", 30);

    // The same place and size as the locked message further down, 220 below the sheet's top and
    // 220 high, so either can stand in for the other.
    RectTransform& items = Box(world, "ContainerUpgrades", sheet, {0.5f, 1}, {0.5f, 1}, {0, -220}, {kBodyWidth, 2 * kRowHeight});
    panel.containerUpgrades = &items.gameObject();
    // The two numberings differ by one: buying counts the rows as items 2 and 3, the free buttons
    // as 1 and 2. The field assignments below follow the same pairs, so change handlers and fields
    // together.
    const ItemRow speed = Row(world, items, "Item2", 0, 10, [self] { if (self) self->TapFreeItem1(); }, [self] { if (self) self->TapBuyItem2(); });
    const ItemRow earnings =
        Row(world, items, "Item3", kRowHeight, 20, [self] { if (self) self->TapFreeItem2(); }, [self] { if (self) self->TapBuyItem3(); });
    panel.barItem2 = speed.bar, panel.textItem2 = speed.text, panel.btBuyItem2 = speed.buy, panel.btFreeItem1 = speed.free;
    panel.btPriceItem2 = speed.price;
    panel.barItem3 = earnings.bar, panel.textItem3 = earnings.text, panel.btBuyItem3 = earnings.buy, panel.btFreeItem2 = earnings.free;
    panel.btPriceItem3 = earnings.price;
    panel.containerMessage = &LockedMessage(world, sheet, {0, -220}, {kBodyWidth, 2 * kRowHeight}, lockedText);
}

// ---- the pads -------------------------------------------------------------------------------

constexpr glm::vec3 kPadSize{4.0f, 3.0f, 4.0f};

/// A flat world-space canvas lying on the pad (its +Y turned to the pad's forward), 1 unit = 1 cm.
RectTransform& PadFace(World& world, GameObject& pad) {
    RectTransform& face = RectTransform::Create(world, "Face", nullptr);
    // False keeps the local values instead of the world placement; the position, rotation and
    // scale that follow are all relative to the pad.
    face.transform().SetParent(&pad.transform(), false);
    // Raised 4 cm so that the face does not coincide with a surface at the pad's own height.
    face.transform().SetLocalPosition({0, 0.04f, 0});
    face.transform().SetLocalEulerAngles({90, 0, 0});
    face.transform().SetLocalScale(glm::vec3(0.01f));
    Canvas& canvas = face.gameObject().AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::World;
    canvas.inScene = true;  // paint on the ground: the player and the vehicles stand on it, over it
    // 4 * 100 = 400 units at a scale of 0.01 are 4 world units again, so the painted square
    // matches the footprint of the trigger.
    face.SetSizeDelta({kPadSize.x * 100, kPadSize.z * 100});
    return face;
}

struct PadLook {
    RectTransform* face = nullptr;
    GameObject* icon = nullptr;
    Label* caption = nullptr;
};

PadLook Pad(World& world, GameObject& root, glm::vec4 color, const char* caption) {
    PadLook look;
    // Centred at half its height, the box reaches from the pad's ground level up to 3 units. As a
    // trigger it reports what enters without blocking it.
    root.AddComponent<Collider>(ColliderDef{.size = kPadSize, .center = {0, kPadSize.y * 0.5f, 0}, .isTrigger = true});
    RectTransform& face = PadFace(world, root);
    Picture(Fill(world, "Border", face), "Rounded", kWhite);
    // 30 units smaller than the white border picture drawn before it, which leaves a rim of 15 on
    // each side.
    RectTransform& inner = Box(world, "Inner", face, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kPadSize.x * 100 - 30, kPadSize.z * 100 - 30});
    Picture(inner, "Rounded", color);
    look.face = &face;
    look.caption = &Text(Box(world, "Caption", face, {0.5f, 0}, {0.5f, 0}, {0, 30}, {380, 110}), caption, 54);

    // The marker floats over the pad: its holder turns local -Z upwards and counts in centimetres,
    // so the pads' bob (local z to -35) lifts it by 35 cm.
    GameObject& holder = world.CreateObject("IconHolder", &root.transform());
    holder.transform().SetLocalPosition({0, 2.2f, 0});
    holder.transform().SetLocalEulerAngles({90, 0, 0});
    holder.transform().SetLocalScale(glm::vec3(0.01f));
    RectTransform& icon = RectTransform::Create(world, "Icon", nullptr);
    icon.transform().SetParent(&holder.transform(), false);
    icon.gameObject().AddComponent<Canvas>().renderMode = Canvas::RenderMode::World;
    icon.SetSizeDelta({140, 140});
    // On the icon and not on its holder: the holder keeps its fixed tilt, so turning the icon to
    // the camera does not change the axis it bobs along.
    icon.gameObject().AddComponent<FaceCamera>();
    Picture(Fill(world, "Coin", icon), "Coin", Rgb(0xffd23f));
    look.icon = &icon.gameObject();
    return look;
}

void BuildUpgradesPad(GameObject& root) {
    World& world = root.world();
    const PadLook look = Pad(world, root, Rgb(0x2e86de), "UPGRADES");
    // This trigger gets the caption label, while the other two pads hand over their floating icon.
    root.AddComponent<TriggerUpgrades>().textUI = look.caption;
}

void BuildSmasherPad(GameObject& root) {
    World& world = root.world();
    const PadLook look = Pad(world, root, Rgb(0xe67e22), "SMASHER");
    root.AddComponent<TriggerSmasherUpgrade>().icon = look.icon;
}

void BuildShatterPad(GameObject& root) {
    World& world = root.world();
    const PadLook look = Pad(world, root, Rgb(0xc0392b), "DESTROYER");
    // Faded while the destroyer is locked; the pad turns it opaque once it is unlocked.
    CanvasGroup& group = look.face->gameObject().AddComponent<CanvasGroup>();
    // The group sits on the face, so it fades the border, the coloured square and the caption. The
    // icon hangs under its own holder beside the face and keeps its full opacity.
    group.alpha = 0.4f;
    TriggerShatterUpgrade& pad = root.AddComponent<TriggerShatterUpgrade>();
    pad.icon = look.icon;
    pad._canvasGroup = &group;
}

}  // namespace

void RegisterUpgradeTemplates(World& world) {
    TemplateRegistry& templates = world.templates();
    templates.Register(kCanvasUpgradesTemplate, BuildCanvasUpgrades);
    // The lambdas supply the panel type and texts, since a registered builder receives nothing but
    // the root.
    templates.Register(kMachineCrusherTemplate, [](GameObject& root) {
        BuildMachineCanvas<UIMachineCrusher>(root, "UPGRADE SMASHER", "SMASHER LOCKED");
    });
    templates.Register(kMachineShatterTemplate, [](GameObject& root) {
        BuildMachineCanvas<UIMachineShatter>(root, "UPGRADE DESTROYER", "DESTROYER LOCKED");
    });
    templates.Register(kUpgradesPadTemplate, BuildUpgradesPad);
    // These two pads are registered with a position taken from their trigger classes, so moving a
    // pad means changing the constant there.
    templates.Register("Scenario/UpgradeZoneSmasher", BuildSmasherPad, TemplatePlacement{.position = TriggerSmasherUpgrade::kPosition});
    templates.Register("Scenario/UpgradeZoneShatter", BuildShatterPad, TemplatePlacement{.position = TriggerShatterUpgrade::kPosition});
}

}  // namespace wl
