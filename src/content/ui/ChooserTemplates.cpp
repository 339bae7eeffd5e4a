/*
 * Registers the builders of the vehicle chooser popups and of the refuel popup. The choosers share
 * one template function that differs only in popup type, title and band colour, while the refuel
 * popup has a layout of its own. Both builders add the popup component first, because the button
 * taps are bound to it, and then hand it the parts it works with as they are made.
 */
#include "content/ui/ChooserTemplates.h"

#include "content/ui/UiParts.h"
#include "vehicles/UIChooserBigForkLift.h"
#include "vehicles/UIChooserForkLift.h"
#include "vehicles/UIChooserShrederer.h"
#include "vehicles/UIChooserSuperForklift.h"
#include "vehicles/UIRefuelRV.h"

namespace wl {
namespace {

using namespace ui;

constexpr glm::vec2 kSheetSize{1000, 620};

// Popup must derive from UIChooserBase, whose tap handlers the buttons call, and must offer the
// description, btUseIt and container fields set below.
template <typename Popup>
void BuildChooser(GameObject& root, const char* title, glm::vec4 color) {
    World& world = root.world();
    RectTransform& canvas = PanelCanvas(root);
    Popup& popup = root.AddComponent<Popup>();
    // The sheet starts 700 below the canvas's bottom edge, more than its own height of 620, so it
    // is out of sight until it is moved up.
    RectTransform& sheet = Box(world, "Container", canvas, {0.5f, 0}, {0, -700}, kSheetSize);
    Picture(sheet, "Panel", kSheet, true);
    RectTransform& band = Box(world, "Band", sheet, {0.5f, 1}, {0, 0}, {kSheetSize.x, 120});
    Picture(band, "Panel", color);
    Text(Fill(world, "Title", band), title, 60);
    // The text is left empty here; the popup receives the label and with it the means to fill it.
    Label& description = Text(Box(world, "Description", sheet, {0.5f, 0.5f}, {0, 40}, {880, 220}), "", 42);
    description.wordWrap = true;
    popup.description = &description;
    popup.btUseIt = &PressButton(world, "BtUseIt", sheet, {0.5f, 0}, {0, 50}, {420, 130}, kGreen, "USE IT",
                                 Tap<UIChooserBase>(popup, &UIChooserBase::TapUseIt))
                         .gameObject();
    RectTransform& close = Box(world, "BtClose", sheet, {1, 1}, {-18, -14}, {92, 92});
    Picture(close, "Close", kWhite, true);
    close.gameObject().AddComponent<Button>().AddListener(Tap<UIChooserBase>(popup, &UIChooserBase::TapClose));
    popup.container = &sheet;
}

void BuildOutOfFuel(GameObject& root) {
    World& world = root.world();
    RectTransform& canvas = PanelCanvas(root);
    UIRefuelRV& popup = root.AddComponent<UIRefuelRV>();
    RectTransform& box = Box(world, "Box", canvas, {0.5f, 0.5f}, {0, 100}, {860, 700});
    Picture(box, "Panel", kSheet, true);
    Text(Box(world, "Title", box, {0.5f, 1}, {0, -40}, {800, 100}), "OUT OF FUEL!", 70, {0.95f, 0.35f, 0.25f, 1});
    Label& text = Text(Box(world, "Text", box, {0.5f, 0.5f}, {0, 60}, {760, 200}),
                       "Watch a video to fill the tank and keep shredding.", 42);
    text.wordWrap = true;
    // The leading spaces in the caption push the word right, clear of the play icon, which takes
    // 80 units from x 30 at the button's left end.
    RectTransform& watch = PressButton(world, "BtWatch", box, {0.5f, 0}, {0, 190}, {460, 140}, kGreen, "    REFUEL",
                                       Tap(popup, &UIRefuelRV::TapWatchVideo));
    Picture(Box(world, "Video", watch, {0, 0.5f}, {30, 0}, {80, 80}), "Play", kWhite);
    popup.btWatch = &watch.gameObject();
    popup.btDismiss = &PressButton(world, "BtDismiss", box, {0.5f, 0}, {0, 50}, {300, 100}, {0.4f, 0.42f, 0.46f, 1},
                                   "NO THANKS", Tap(popup, &UIRefuelRV::TapDismiss))
                           .gameObject();
}

}  // namespace

// Nothing is built at this point: each name is tied to a function that fills in the root object it
// is given.
void RegisterChooserTemplates(World& world) {
    TemplateRegistry& templates = world.templates();
    templates.Register(kChooserForkLiftTemplate, [](GameObject& root) {
        BuildChooser<UIChooserForkLift>(root, "FORKLIFT", {0.27f, 0.78f, 0.45f, 1});
    });
    templates.Register(kChooserBigForkLiftTemplate, [](GameObject& root) {
        BuildChooser<UIChooserBigForkLift>(root, "BIG FORKLIFT", {0.9f, 0.49f, 0.13f, 1});
    });
    templates.Register(kChooserShredererTemplate, [](GameObject& root) {
        BuildChooser<UIChooserShrederer>(root, "SHREDDER TRUCK", {0.3f, 0.69f, 0.31f, 1});
    });
    templates.Register(kChooserSuperForkliftTemplate, [](GameObject& root) {
        BuildChooser<UIChooserSuperForklift>(root, "SUPER FORKLIFT", {0.56f, 0.27f, 0.68f, 1});
    });
    templates.Register(kOutOfFuelTemplate, BuildOutOfFuel);
}

}  // namespace wl
