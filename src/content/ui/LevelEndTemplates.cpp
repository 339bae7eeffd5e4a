/*
 * Builds the three panels as object trees and registers a builder for each with the world. A
 * builder puts a canvas of sort order 30 on its root, adds the panel component, then lays out
 * pictures, labels and buttons and stores the ones the panel works with in its fields. Taps travel
 * back through Tap, which holds a Ref, so a button that outlives its panel does nothing. Creation
 * order matters, because later siblings are drawn over earlier ones. Offsets are canvas units with
 * y up.
 */
#include "content/ui/LevelEndTemplates.h"

#include "bonus/UIBonus.h"
#include "bonus/UICompleted.h"
#include "bonus/UIGameMap.h"
#include "bonus/UIGameMapSaga.h"
#include "content/ui/UiParts.h"
#include "core/GameController.h"
#include "platform/ui/ScrollRect.h"

#include <fmt/format.h>

#include <array>

namespace wl {
namespace {

using namespace ui;

// Node boxes are 330 high, so 430 - 330 = 100 units stay between two of them, and the level bubble
// sticks 40 units up into that gap.
constexpr float kNodeStep = 430.0f;   // canvas units between two nodes
// Also the margin above the last node: half a node is 165, which leaves 95 units free at either
// end of the content.
constexpr float kNodeFirst = 260.0f;  // the first node's centre above the content's bottom
constexpr glm::vec2 kNodeSize{640, 330};

// One picture colour per level scene, so the nodes tell the lots apart.
constexpr std::array<glm::vec4, 8> kDioramas{{{0.55f, 0.62f, 0.38f, 1},
                                              {0.7f, 0.56f, 0.36f, 1},
                                              {0.42f, 0.58f, 0.66f, 1},
                                              {0.64f, 0.46f, 0.52f, 1},
                                              {0.5f, 0.5f, 0.62f, 1},
                                              {0.68f, 0.64f, 0.4f, 1},
                                              {0.44f, 0.64f, 0.5f, 1},
                                              {0.62f, 0.5f, 0.4f, 1}}};

// A few wrecks along the bottom of a plain picture.
void AddWrecks(World& world, RectTransform& picture) {
    for (int i = 0; i < 5; ++i) {
        RectTransform& wreck =
            Box(world, "Wreck", picture, {0.5f, 0.5f},
                {-240.0f + 120.0f * static_cast<float>(i), -120.0f + 14.0f * static_cast<float>(i % 2)}, {80, 40});
        Picture(
            wreck, "Rounded",
            glm::vec4(0.75f - 0.12f * static_cast<float>(i % 3), 0.3f + 0.1f * static_cast<float>(i % 2), 0.25f, 1));
    }
}

// Builds node `index` of `nodes`, counted from the bottom, and fills in the references of its
// UIGameMapSaga. Colour and plan both go by the index modulo the eight dioramas, so index 8 shows
// scene 0 again.
void BuildNode(World& world, RectTransform& content, int index, int nodes, const std::vector<LotPlan>& plans) {
    const int scenes = static_cast<int>(kDioramas.size());
    // Nodes zig-zag up the road.
    const float x = index % 2 == 0 ? -130.0f : 130.0f;
    RectTransform& node =
        Box(world, "Node", content, {0.5f, 0}, {x, kNodeFirst + kNodeStep * static_cast<float>(index)}, kNodeSize);
    node.SetPivot({0.5f, 0.5f});  // the node's centre is what the map's snap places
    node.gameObject().name = fmt::format("Node{}", index);
    UIGameMapSaga& saga = node.gameObject().AddComponent<UIGameMapSaga>();
    // The last node gets no road. For the others the offset -x undoes the node's own zig-zag: a
    // node at -130 puts its road at +130 from itself, which is the content's middle, and the
    // length of 430 reaches the next node's centre.
    if (index + 1 < nodes) {
        // The road up the middle to the next node, drawn first: under this node and the next.
        RectTransform& road = Box(world, "Road", node, {0.5f, 0.5f}, {-x, kNodeStep * 0.5f}, {70, kNodeStep});
        Picture(road, "", {0.5f, 0.44f, 0.34f, 1});
    }
    Image& diorama = Picture(Fill(world, "Diorama", node), "Rounded", kDioramas[static_cast<size_t>(index % scenes)]);
    // An index past the end of `plans` is a normal case: with an empty list every node gets the
    // plain picture.
    if (static_cast<size_t>(index % scenes) < plans.size()) {
        // The lot this node leads to, seen from above.
        plans[static_cast<size_t>(index % scenes)].Draw(world, RectTransform::Of(diorama.gameObject()), kNodeSize);
    } else {
        AddWrecks(world, RectTransform::Of(diorama.gameObject()));
    }
    saga.imgDiorama = &diorama;

    RectTransform& bubble = Box(world, "LvlBubble", node, {0.5f, 1}, {0, 40}, {240, 96});
    Picture(bubble, "Pill", {0.1f, 0.1f, 0.12f, 0.9f});
    saga.txLevel = &Text(Fill(world, "TxLevel", bubble), "Lv", 50);
    saga.lvlBubble = &bubble.gameObject();

    // The play button, the "you are here" plate and the check mark lie on the same spot, and
    // nothing here hides any of them. Which one shows has to be settled through the references
    // stored in `saga`.
    RectTransform& play = PressButton(world, "BtPlay", node, {0.5f, 0.5f}, {0, -20}, {300, 120}, kGreen, "PLAY",
                                      Tap(saga, &UIGameMapSaga::TapTravel));
    saga.btPlay = &play.gameObject();

    RectTransform& current = Box(world, "Current", node, {0.5f, 0.5f}, {0, -20}, {420, 100});
    Picture(current, "Pill", kBlue);
    Text(Fill(world, "Text", current), "YOU ARE HERE", 42);
    saga.current = &current.gameObject();

    RectTransform& clear = Box(world, "Clear", node, {0.5f, 0.5f}, {0, -20}, {130, 130});
    Picture(clear, "Circle", kGreen);
    Picture(Fill(world, "Check", clear, 22), "Check", kWhite);
    saga.clear = &clear.gameObject();
}

void BuildGameMap(GameObject& root, const std::vector<LotPlan>& plans) {
    World& world = root.world();
    RectTransform& canvas = PanelCanvas(root, 30);
    Picture(Fill(world, "Backdrop", canvas), "", {0.08f, 0.16f, 0.22f, 1}, true);

    // With a height of 1640 and a centre 60 below the canvas's, the view covers 80 to 1720 of 1920
    // units, exactly the space between the 80 unit footer and the 200 unit header.
    RectTransform& view = Box(world, "ScrollView", canvas, {0.5f, 0.5f}, {0, -60}, {1080, 1640});
    Picture(view, "", {0.16f, 0.3f, 0.2f, 1}, true);
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();

    const int nodes = static_cast<int>(GameController::levelNames.size()) + 1;
    // With eight level names there are nine nodes, and the height is 520 + 430 * 8 = 3960.
    const float height = kNodeFirst * 2 + kNodeStep * static_cast<float>(nodes - 1);
    // The content hangs from the view's centre, so its anchored position is its place in the
    // view's own space (what the map's snap works in); it starts with its bottom at the view's.
    RectTransform& content = RectTransform::Create(world, "Content", &view);
    content.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, -view.sizeDelta().y * 0.5f}, {1080, height});
    scroll.content = &content;
    UIGameMap& map = root.AddComponent<UIGameMap>();
    // The nodes are the only children created directly under the content, in index order, and
    // `map.nodes` points at that same content. Anything else added there would mix with them.
    for (int i = 0; i < nodes; ++i) BuildNode(world, content, i, nodes, plans);
    map.scrollRect = &scroll;
    map.contentPanel = &content;
    map.nodes = &content;

    // Opaque bands over the view's ends, so nodes scrolled past them do not show there.
    Picture(Box(world, "Header", canvas, {0.5f, 1}, {0, 0}, {1080, 200}), "", {0.08f, 0.16f, 0.22f, 1}, true);
    Picture(Box(world, "Footer", canvas, {0.5f, 0}, {0, 0}, {1080, 80}), "", {0.08f, 0.16f, 0.22f, 1}, true);
    RectTransform& title = Box(world, "Title", canvas, {0.5f, 1}, {0, -40}, {800, 110});
    Picture(title, "Pill", {0, 0, 0, 0.5f});
    Text(Fill(world, "Text", title), "LEVEL MAP", 60);
    RectTransform& close = Box(world, "BtClose", canvas, {1, 1}, {-30, -40}, {110, 110});
    Picture(close, "Close", kWhite, true);
    close.gameObject().AddComponent<Button>().AddListener(Tap(map, &UIGameMap::TapClose));
}

void BuildCompleted(GameObject& root) {
    World& world = root.world();
    RectTransform& canvas = PanelCanvas(root, 30);
    Picture(Fill(world, "Backdrop", canvas), "", {0, 0, 0, 0.7f}, true);
    UICompleted& panel = root.AddComponent<UICompleted>();
    RectTransform& box = Box(world, "Box", canvas, {0.5f, 0.5f}, {0, 80}, {920, 1100});
    Picture(box, "Panel", kSheet);
    panel.textDay = &Text(Box(world, "TextDay", box, {0.5f, 1}, {0, -60}, {860, 220}), "LEVEL\n COMPLETED!", 80, kGold);

    RectTransform& message = Box(world, "ContainerMsg", box, {0.5f, 0.5f}, {0, 40}, {820, 300});
    Picture(message, "Rounded", {0, 0, 0, 0.35f});
    Picture(Box(world, "Icon", message, {0, 0.5f}, {40, 0}, {130, 130}), "Star", kGold);
    // The count's box spans 60 to 150 from the left, centred under the star, whose box spans 40 to
    // 170.
    panel.textVehicles = &Text(Box(world, "TextVehicles", message, {0, 0.5f}, {60, -100}, {90, 60}), "0", 44);
    Picture(Box(world, "Coin", message, {1, 0.5f}, {-220, 0}, {110, 110}), "Coin", kGold);
    panel.textCash = &Text(Box(world, "TextCash", message, {1, 0.5f}, {-40, 0}, {170, 90}), "0", 60, kGold);
    panel.containerMsg = &message.gameObject();
    Label& extra = Text(Box(world, "TextExtra", box, {0.5f, 0.5f}, {0, -170}, {820, 110}), "", 38);
    extra.wordWrap = true;
    panel.textExtra = &extra;

    // The caption stays empty because the button gets its own label below, shifted 30 to the right
    // so that its box starts at 110, where the Play icon ends.
    RectTransform& watch = PressButton(world, "BtExtra", box, {0.5f, 0}, {0, 250}, {520, 140}, kGreen, "",
                                       Tap(panel, &UICompleted::TapWatch));
    Picture(Box(world, "Video", watch, {0, 0.5f}, {30, 0}, {80, 80}), "Play", kWhite);
    panel.textCashButton = &Text(Box(world, "TextCashButton", watch, {0.5f, 0.5f}, {30, 0}, {360, 100}), "", 60);
    panel.btExtra = &watch.gameObject();
    RectTransform& next = PressButton(world, "BtNext", box, {0.5f, 0}, {0, 80}, {400, 120}, kBlue, "NEXT",
                                      Tap(panel, &UICompleted::TapNext));
    panel.btNext = &next;
}

void BuildCanvasBonus(GameObject& root) {
    World& world = root.world();
    RectTransform& canvas = PanelCanvas(root, 30);
    UIBonus& panel = root.AddComponent<UIBonus>();
    RectTransform& sheet = Box(world, "Container", canvas, {0.5f, 0.5f}, {0, -1200}, {900, 980});
    // The sheet catches pointers, but there is no backdrop, so this panel does not stop touches
    // that land beside it.
    Picture(sheet, "Panel", kSheet, true);
    Text(Box(world, "Title", sheet, {0.5f, 1}, {0, -50}, {800, 100}), "BONUS LEVEL!", 70, kGold);
    RectTransform& icon = Box(world, "Icon", sheet, {0.5f, 0.5f}, {0, 80}, {360, 360});
    panel.iconImage = &Picture(icon, "Star", kGold);
    // One picture per scene of the rotation: stacking, bulldozing, stacking again.
    panel.iconSprites = {"Star", "Arrow", "Star"};
    // Both play buttons occupy the same place and are left active here; the panel holds both
    // objects so that it can show one at a time.
    panel.btPlayFree = &PressButton(world, "BtPlayFree", sheet, {0.5f, 0}, {0, 90}, {460, 140}, kGreen, "PLAY FREE",
                                    Tap(panel, &UIBonus::TapGetFree))
                            .gameObject();
    // The leading spaces shift the centred caption to the right, clear of the icon.
    RectTransform& video = PressButton(world, "BtPlayVideo", sheet, {0.5f, 0}, {0, 90}, {460, 140}, kGreen, "    PLAY",
                                       Tap(panel, &UIBonus::TapGet));
    Picture(Box(world, "Video", video, {0, 0.5f}, {40, 0}, {80, 80}), "Play", kWhite);
    panel.btPlayVideo = &video.gameObject();
    RectTransform& close = Box(world, "BtClose", sheet, {1, 1}, {-24, -24}, {96, 96});
    Picture(close, "Close", kWhite, true);
    close.gameObject().AddComponent<Button>().AddListener(Tap(panel, &UIBonus::TapClose));
    panel.container = &sheet;
}

}  // namespace

// The list is moved into the lambda, which owns it from then on, so the map can be built after the
// caller's vector is gone. The other two builders need no data and are registered as plain
// functions.
void RegisterLevelEndTemplates(World& world, std::vector<LotPlan> plans) {
    world.templates().Register(kGameMapTemplate,
                               [plans = std::move(plans)](GameObject& root) { BuildGameMap(root, plans); });
    world.templates().Register(kCompletedTemplate, BuildCompleted);
    world.templates().Register(kCanvasBonusTemplate, BuildCanvasBonus);
}

}  // namespace wl
