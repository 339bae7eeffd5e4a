/*
 * Registers builders for the modal popups, the milestone strip and the speed pick-up that lies in
 * the level. The popups start from Card, which makes the canvas, the veil and the titled sheet;
 * each builder then adds its component, binds the buttons to it and stores the parts the component
 * works on. Popups that differ only in their words share a builder, and small lambdas in the
 * registration supply the texts. The strip and the pick-up do not use Card: one lets touches
 * through, the other is a world object with a trigger.
 */
#include "content/ui/PopupTemplates.h"

#include "content/ui/SpriteTint.h"
#include "content/ui/UiBuild.h"
#include "content/looks/Shapes.h"
#include "core/GameProgress.h"
#include "platform/physics/Collider.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UIDoubleMoneyNotif.h"
#include "ui/UIPopup.h"
#include "ui/UIPopupBigCash.h"
#include "ui/UIPopupSmallCash.h"
#include "vehicles/PowerUp.h"
#include "vehicles/PowerUpActivator.h"
#include "vehicles/UIPowerUp.h"

#include <fmt/format.h>

namespace wl {
namespace {

using namespace ui;

constexpr int kPopupSortOrder = 30;  // over the HUD and its panels
constexpr glm::vec4 kVideo{0.95f, 0.55f, 0.12f, 1};

/// A popup's canvas, veil and card; returns the card.
RectTransform& Card(GameObject& root, glm::vec2 size, const char* title, const char* body) {
    // The veil takes pointers but has no button, so touches beside the card are swallowed and the
    // popup is left through its own buttons. An empty `body` still creates its label, just with
    // nothing to show.
    World& world = root.world();
    root.AddComponent<Canvas>().sortOrder = kPopupSortOrder;
    RectTransform& veil = Fill(world, "Veil", RectTransform::Of(root));
    Picture(veil, "", kVeil, true);
    RectTransform& card = Box(world, "Container", veil, kCentre, {0, 80}, size);
    Picture(card, "Panel", kSheet, true);
    Text(Box(world, "Title", card, kTop, {0, -40}, {size.x - 80, 100}), 72, title);
    Label& text = Text(Box(world, "Body", card, kTop, {0, -170}, {size.x - 100, 200}), 46, body);
    text.wordWrap = true;
    return card;
}

// Popup must derive from UIPopupCash, whose methods the buttons call, and must provide kGift. Both
// amounts on the card come from that constant: a gift of 500 would show 500 and "WATCH VIDEO:
// 1000".
template <typename Popup>
void BuildCashPopup(GameObject& root, const char* title) {
    World& world = root.world();
    RectTransform& card = Card(root, {900, 900}, title, "");
    Popup& popup = root.AddComponent<Popup>();
    Picture(Box(world, "Coin", card, kCentre, {-120, 40}, {140, 140}), "Coin", kGold);
    Text(Box(world, "Gift", card, kCentre, {80, 40}, {300, 140}), 96, fmt::format("{}", Popup::kGift), TextAlign::Left);
    Button& twice = TextButton(world, "BtDouble", card, kBottom, {0, 230}, {640, 140}, kVideo,
                               fmt::format("WATCH VIDEO: {}", 2 * Popup::kGift), Call(popup, &UIPopupCash::TapDouble));
    Picture(Box(world, "Play", RectTransform::Of(twice.gameObject()), kLeft, {24, 0}, {70, 70}), "Play", kWhite);
    Button& collect = TextButton(world, "BtCollect", card, kBottom, {0, 60}, {420, 120}, kGrey, "COLLECT",
                                 Call(popup, &UIPopupCash::TapCollect));
    popup.btDouble = &twice.gameObject();
    popup.btCollect = &collect.gameObject();
}

// Both offers are shown together. The x3 and x2 are only captions here; the buttons differ by the
// method they call.
void BuildDoubleMoney(GameObject& root) {
    World& world = root.world();
    RectTransform& card = Card(root, {900, 900}, "BOOST EARNINGS", "Every machine pays more until the end of this level.");
    UIDoubleMoneyNotif& popup = root.AddComponent<UIDoubleMoneyNotif>();
    Button& triple = TextButton(world, "Bt3X", card, kBottom, {0, 230}, {640, 140}, kVideo, "WATCH VIDEO: x3",
                                Call(popup, &UIDoubleMoneyNotif::TapRewarded));
    Button& twice = TextButton(world, "Bt2X", card, kBottom, {0, 60}, {420, 120}, kGreen, "x2 FREE",
                               Call(popup, &UIDoubleMoneyNotif::Tap2X));
    popup.bt3X = &triple.gameObject();
    popup.bt2X = &twice.gameObject();
}

// Shared by the three unlock messages. The button is a child of the card and grows with it, while
// the veil lies outside the container and covers the screen at full size from the start.
void BuildAnnouncement(GameObject& root, const char* title, const char* body) {
    World& world = root.world();
    RectTransform& card = Card(root, {900, 760}, title, body);
    UIPopup& popup = root.AddComponent<UIPopup>();
    TextButton(world, "BtAwesome", card, kBottom, {0, 70}, {460, 140}, kGreen, "AWESOME!", Call(popup, &UIPopup::TapAwesome));
    // It pops from small to full size (UIPopup).
    card.transform().SetLocalScale(glm::vec3(0.3f));
    popup.container = &card.gameObject();
}

// Puts GameProgress on the strip, not on the root, and gives it the sprite names to switch between
// and the images to show them on.
void BuildGameProgress(GameObject& root) {
    World& world = root.world();
    root.AddComponent<Canvas>().sortOrder = 9;  // under the HUD's buttons
    // Below the load bar that slides in at the top left, so the two never overlap.
    RectTransform& strip = Box(world, "Strip", RectTransform::Of(root), kTop, {0, -322}, {560, 90});
    // Turns off pointer blocking for the strip and all it holds, so touches reach what lies under
    // it.
    strip.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Picture(strip, "Pill", {0.07f, 0.08f, 0.1f, 0.62f});
    GameProgress& progress = strip.gameObject().AddComponent<GameProgress>();
    progress.barSmallOff = "BarSmallOff";
    progress.barSmallOn = "BarSmallOn";
    progress.barBigOff = "BarBigOff";
    progress.barBigOn = "BarBigOn";
    progress.iconCash = "Coin";
    progress.iconIman = "Star";
    progress.iconLotOfCash = "Money";
    progress.iconCrusherTruck = "Arrow";
    progress.iconShredererMachine = "Gear";
    progress.iconCandado = "Lock";
    // Colours are looked up by sprite name, so the table has to contain the names set above. Bars
    // and icons all get a copy of the same table, which lets an image change its sprite and take
    // the matching colour. The star, arrow, gear and lock have no entry.
    const std::vector<std::pair<std::string, glm::vec4>> tints{{progress.barSmallOff, {1, 1, 1, 0.25f}},
                                                               {progress.barBigOff, {1, 1, 1, 0.25f}},
                                                               {progress.barSmallOn, kGreen},
                                                               {progress.barBigOn, kGreen},
                                                               {"Coin", kGold},
                                                               {"Money", kGold}};
    // Prize, bar, prize, bar ... from left to right: start, 5 bars with two mini prizes between.
    auto icon = [&](const char* name, float x) {
        // The centre pivot makes `x` the icon's middle, whereas the bars below are placed by their
        // left edge. Every icon begins as a lock.
        Image& image = Picture(Box(world, name, strip, kLeft, {x, 0}, {64, 64}, kCentre), "Lock", kWhite);
        image.gameObject().AddComponent<SpriteTint>().colors = tints;
        return Ref<Image>(image);
    };
    progress.startPrize = icon("StartPrize", 40);
    for (int i = 0; i < 5; ++i) {
        // Bars are 70 wide and 82 apart, with 30 more before the third and the fifth to make room
        // for a mini prize. Their left edges are at 100, 182, 294, 376 and 488.
        const float x = 100 + 82 * static_cast<float>(i) + (i >= 2 ? 30 : 0) + (i >= 4 ? 30 : 0);
        Image& bar = Picture(Box(world, "Bar", strip, kLeft, {x, 0}, {70, 22}, kLeft), progress.barSmallOff, kWhite);
        bar.gameObject().AddComponent<SpriteTint>().colors = tints;
        progress.barImg[static_cast<size_t>(i)] = &bar;
    }
    // The mini prizes sit in the two wide gaps: 272 lies between 252 and 294, and 466 between 446
    // and 488. The icons are wider than the gaps and are created after the bars, so they overlap
    // the bar ends. A change to the bar spacing must be repeated here.
    progress.miniPrize1 = icon("MiniPrize1", 100 + 82 * 2 + 8);
    progress.miniPrize2 = icon("MiniPrize2", 100 + 82 * 4 + 38);
    progress.endPrize = icon("EndPrize", 520);
    // Replaces the lock that the helper gave it, so the first prize starts out as a coin.
    progress.startPrize->sprite = "Coin";
}

// Starts its card small like the announcements do. The component also gets the icon and the
// dismiss button, so it can act on them apart from the card.
void BuildPowerUpOffer(GameObject& root) {
    World& world = root.world();
    RectTransform& card = Card(root, {900, 900}, "SPEED BOOST", "Drive faster for a while.");
    UIPowerUp& popup = root.AddComponent<UIPowerUp>();
    RectTransform& icon = Box(world, "Item", card, kCentre, {0, 40}, {180, 180});
    Picture(icon, "Arrow", kGold);
    TextButton(world, "BtGet", card, kBottom, {0, 230}, {640, 140}, kVideo, "WATCH VIDEO", Call(popup, &UIPowerUp::TapGetPowerUp));
    Button& dismiss = TextButton(world, "BtDismiss", card, kBottom, {0, 60}, {420, 120}, kGrey, "NO THANKS",
                                 Call(popup, &UIPowerUp::TapDismiss));
    card.transform().SetLocalScale(glm::vec3(0.3f));
    popup.container = &card.gameObject();
    popup.item = &icon.gameObject();
    popup.btDismiss = &dismiss.gameObject();
}

// Trigger and container are siblings under the root, so moving, scaling or hiding the container
// with its item leaves the collider as it is.
void BuildSpeedPickUp(GameObject& root) {
    World& world = root.world();
    GameObject& container = world.CreateObject("Container", &root.transform());
    GameObject& trigger = world.CreateObject("Trigger", &root.transform());
    // The centre is half the height, so the box stands on the root's ground level and reaches from
    // 0 to 2.5.
    trigger.AddComponent<Collider>(ColliderDef{.size = {2.5f, 2.5f, 2.5f}, .center = {0, 1.25f, 0}, .isTrigger = true});
    GameObject& item = world.CreateObject("Item", &container.transform());
    item.transform().SetLocalPosition({0, 1.2f, 0});
    // The parts are merged into one mesh, so the item needs a single renderer. Box and wedge line
    // up along z as the shaft and head of an arrow.
    Mesh look;
    look.Add(shapes::Post(1.4f, 0.25f, {0, -0.9f, 0}, shapes::Rgb(0x2f9e58)));
    look.Add(shapes::Box({0.35f, 0.35f, 1.0f}, {0, 0, -0.2f}, shapes::Rgb(0xffd23f)));
    look.Add(shapes::Wedge({0.9f, 0.35f, 0.7f}, {0, 0, 0.55f}, shapes::Rgb(0xffd23f)));
    item.AddComponent<MeshRenderer>(look, Material{.unlit = true});
    PowerUp& powerUp = root.AddComponent<PowerUp>();
    powerUp.container = &container;
    // The activator belongs on the object that carries the trigger collider, while the item it
    // refers to hangs under the container.
    PowerUpActivator& activator = trigger.AddComponent<PowerUpActivator>();
    activator.item = &item;
}

}  // namespace

// The string is the key a template is asked for by, so renaming one here means renaming it
// wherever it is requested. The lambdas capture nothing and only add the texts.
void RegisterPopupTemplates(World& world) {
    TemplateRegistry& templates = world.templates();
    templates.Register("UI/UIPopupSmallCash", [](GameObject& root) { BuildCashPopup<UIPopupSmallCash>(root, "MILESTONE!"); });
    templates.Register("UI/UIPopupBigCash", [](GameObject& root) { BuildCashPopup<UIPopupBigCash>(root, "BIG MILESTONE!"); });
    templates.Register("UI/UIDoubleMoney", BuildDoubleMoney);
    templates.Register(kPopupImanTemplate, [](GameObject& root) {
        BuildAnnouncement(root, "MAGNET MACHINE", "A second magnet machine can now be bought at the upgrades pad.");
    });
    templates.Register("UI/UIPopupCrusherTruck", [](GameObject& root) {
        BuildAnnouncement(root, "SMASHER UNLOCKED", "Deliver wrecks to the smasher for more cash.");
    });
    templates.Register("UI/UIPopupShatter", [](GameObject& root) {
        BuildAnnouncement(root, "DESTROYER UNLOCKED", "The destroyer now takes your wrecks.");
    });
    templates.Register(kGameProgressTemplate, BuildGameProgress);
    templates.Register("UI/UIPowerUpSpeed", BuildPowerUpOffer);
    templates.Register("PowerUp/Speed", BuildSpeedPickUp);
}

}  // namespace wl
