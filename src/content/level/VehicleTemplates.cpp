/*
 * Assembles the larger work vehicles and the pad area from child objects, simple meshes, colliders
 * and components. For a vehicle, the controlling component goes on the root while the visible
 * parts, fork or grinder and stack go under a body object, so a body can be switched off without
 * touching its component. The pads are placed in coordinates relative to the area's centre, and
 * each pad's VehicleChooser receives one locked and one parked model. Parked and driven versions
 * take their meshes from the same VehicleLooks calls, so a change to a look reaches both.
 */
#include "content/level/VehicleTemplates.h"

#include "content/level/LevelFile.h"
#include "content/level/LevelTemplates.h"
#include "content/looks/MachineLooks.h"
#include "content/looks/Shapes.h"
#include "content/looks/VehicleLooks.h"
#include "content/ui/UpgradeTemplates.h"
#include "junk/CarPicker.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/camera/FaceCamera.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/TriggerBigForkLiftUpgrades.h"
#include "vehicles/ChooserAreaCtrl.h"
#include "vehicles/GrinderCtrl.h"
#include "vehicles/PlayerCtrl.h"
#include "vehicles/ShredererCtrl.h"
#include "vehicles/TruckBigForkLift.h"
#include "vehicles/TruckShake.h"
#include "vehicles/TruckShredererCtrl.h"
#include "vehicles/TruckSuperForklift.h"
#include "vehicles/VehicleChooser.h"

#include <fmt/format.h>

namespace wl {
namespace {

using shapes::Rgb;
using VehicleType = EventsManager::VehicleType;

constexpr float kSlotScale = 0.0065f;  // a slot's rest scale (the stacking vehicles set it)
constexpr float kRowHeight = 0.8f;
// Shared by Parked and the forklift pad's own parked model, so the vehicles on the four pads are
// shown at one common scale.
constexpr float kParkedScale = 0.55f;

// The position is in the parent's space, so a scaled parent scales it too; Stack has to allow for
// that.
GameObject& Child(GameObject& parent, std::string name, glm::vec3 localPosition = glm::vec3(0)) {
    GameObject& child = parent.world().CreateObject(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

// `slots` slots in columns of `perColumn` along the forks, cars lying across them, at a scale
// that shows a slot's model at kStackCarScale.
GameObject& Stack(GameObject& body, int forkLevel, int slots, int perColumn) {
    // The container is blown up to cancel the tiny slot scale: 0.6 / 0.0065 is about 92.3, and
    // 92.3 * 0.0065 brings a slot back to 0.6. Changing either constant keeps the shown car size
    // right only through this division.
    const float containerScale = kStackCarScale / kSlotScale;
    GameObject& container = Child(body, "StackContainer", VehicleLooks::StackBase(forkLevel));
    container.transform().SetLocalScale(glm::vec3(containerScale));
    for (int i = 0; i < slots; ++i) {
        // Slots fill one column from the bottom up before the next begins. With 25 per column,
        // slot 27 is column 1, row 2, which gives the offset (0, 1.7, 1.3).
        const int column = i / perColumn;
        const int row = i % perColumn;
        const glm::vec3 offset{0, kRowHeight * static_cast<float>(row) + 0.1f, 1.3f * static_cast<float>(column)};
        // The offset is meant in the body's units, so it is divided by the container's scale,
        // which multiplies it back. Without the division the cars would stand about 92 times too
        // far apart.
        GameObject& slot = Child(container, fmt::format("Slot{:02}", i), offset / containerScale);
        // The yaw cycles through 84, 90 and 96 degrees from row to row, so neighbouring cars in a
        // column don't line up exactly.
        slot.transform().SetLocalEulerAngles({0, 90.0f + static_cast<float>(row % 3 - 1) * 6.0f, 0});
        slot.transform().SetLocalScale(glm::vec3(kSlotScale));
        CarPicker& picker = slot.AddComponent<CarPicker>();
        picker.isWrecklot = false;
        DressCar(picker);
        // Slots start hidden, so a new stack looks empty although its cars are already built and
        // dressed.
        slot.SetActive(false);
    }
    return container;
}

// The contact box is wider and deeper than the fork itself by 0.6 and 0.4, with a fixed height of
// 1.3. It hangs under the body, so hiding the body takes the fork along.
void Fork(GameObject& body, int forkLevel) {
    GameObject& fork = Child(body, "Fork", VehicleLooks::ForkCenter(forkLevel) + glm::vec3(0, 0.55f, 0.1f));
    fork.tag = "Stacker";
    const glm::vec3 size = VehicleLooks::ForkSize(forkLevel);
    fork.AddComponent<Collider>(ColliderDef{.size = {size.x + 0.6f, 1.3f, size.z + 0.4f}});
}

// Returns the body, not the root: the caller hides that object, while TruckShredererCtrl stays on
// the root. The component is added before the drums because the loop fills its levelContainer.
GameObject& Shredder(GameObject& root) {
    GameObject& body = Child(root, "ShredderTruck");
    body.AddComponent<MeshRenderer>(VehicleLooks::Shredder());
    TruckShredererCtrl& truck = root.AddComponent<TruckShredererCtrl>();
    // The grinder drum grows with the grind level.
    for (int level = 0; level <= 10; ++level) {
        GameObject& drum = Child(body, fmt::format("Grinder{:02}", level), {0, 0.75f, 2.7f});
        // The drum widens by 0.04 per level, from 2.3 at level 0 to 2.7 at level 10.
        const float width = 2.3f + 0.04f * static_cast<float>(level);
        Mesh look;
        look.Add(shapes::AxleX(0.8f, width, glm::vec3(0), Rgb(0x9aa3ad)));
        // Odd teeth sit above the axle and even ones below, and the integer division puts each
        // pair at z -0.3, 0 or 0.3. Tooth 0 lands at (-0.42, -0.3) in y and z, tooth 5 at (0.42,
        // 0.3).
        for (int tooth = 0; tooth < 6; ++tooth) {
            look.Add(shapes::Box({width, 0.12f, 0.12f}, {0, tooth % 2 ? 0.42f : -0.42f, (tooth / 2 - 1) * 0.3f},
                                 Rgb(0xe0e4e8)));
        }
        drum.AddComponent<MeshRenderer>(look);
        drum.AddComponent<GrinderCtrl>();
        // One drum starts visible. Drums are pushed in level order, so an index into
        // levelContainer is the grind level; keep that order when adding or removing levels.
        drum.SetActive(level == 0);
        truck.levelContainer.push_back(&drum);
    }
    // A single contact box serves all eleven drums, so its width of 2.6 doesn't follow the grind
    // level. It sits 0.2 ahead of the drums' centre.
    GameObject& grind = Child(body, "Grind", {0, 0.75f, 2.9f});
    grind.tag = "Grind";
    grind.AddComponent<Collider>(ColliderDef{.size = {2.6f, 1.2f, 1.0f}});
    GameObject& sparks = Child(grind, "Sparks", {0, 0.3f, 0.5f});
    ShredererCtrl& contact = grind.AddComponent<ShredererCtrl>();
    contact.fxSparks = &sparks.AddComponent<ParticleEffect>(MachineLooks::Sparks());
    return body;
}

GameObject& BigForkLift(GameObject& root) {
    GameObject& body = Child(root, "BigForkLift");
    body.AddComponent<MeshRenderer>(VehicleLooks::BigForkLift());
    Fork(body, 10);
    // 50 slots at 25 per column make two columns, the top car of each resting at 0.8 * 24 + 0.1 =
    // 19.3 above the stack's base.
    root.AddComponent<TruckBigForkLift>().stackContainer = &Stack(body, 11, 50, 25);
    return body;
}

GameObject& SuperForkLift(GameObject& root) {
    GameObject& body = Child(root, "SuperForkLift");
    body.AddComponent<MeshRenderer>(VehicleLooks::SuperForkLift());
    Fork(body, 20);
    // Same column height as the big forklift, but 75 slots give three columns, the last one 2.6
    // behind or ahead of the first along z.
    root.AddComponent<TruckSuperForklift>().stackContainerLvl3 = &Stack(body, 16, 75, 25);
    return body;
}

// ---- the pads -------------------------------------------------------------------------------

void Sign(GameObject& parent, const char* text, glm::vec3 position) {
    GameObject& sign = Child(parent, "Sign", position);
    // The canvas is laid out in large units and shrunk: 600 by 90 at 0.011 becomes 6.6 by 0.99 in
    // the parent's space, which keeps the font size of 64 usable.
    sign.transform().SetLocalScale(glm::vec3(0.011f));
    sign.AddComponent<Canvas>().renderMode = Canvas::RenderMode::World;
    RectTransform::Of(sign).SetSizeDelta({600, 90});
    sign.AddComponent<FaceCamera>();
    Label& label = sign.AddComponent<Label>();
    label.SetText(text);
    label.fontSize = 64;
    label.raycastTarget = false;
}

GameObject& Parked(GameObject& pad, Mesh look) {
    GameObject& parked = Child(pad, "TruckOn", {0, 0.05f, 0});
    parked.transform().SetLocalScale(glm::vec3(kParkedScale));
    parked.AddComponent<MeshRenderer>(std::move(look));
    parked.AddComponent<TruckShake>();
    return parked;
}

// Builds what the four pads have in common and leaves chooser.truckOn unset, because the parked
// model differs; the caller must fill it in afterwards.
GameObject& Pad(GameObject& area, const char* name, glm::vec2 offset, glm::vec2 size, VehicleType vehicle,
                const char* title, glm::vec4 color) {
    GameObject& pad = Child(area, name, {offset.x, 0.04f, offset.y});
    Mesh plate = Mesh::Plane(size, color * glm::vec4(0.7f, 0.7f, 0.7f, 1));
    // The bright top is 0.6 smaller than the plate both ways, which leaves a darker rim 0.3 wide
    // on each side.
    plate.Add(shapes::Box({size.x - 0.6f, 0.03f, size.y - 0.6f}, {0, 0.02f, 0}, color));
    pad.AddComponent<MeshRenderer>(plate, Material{.unlit = true}).castShadows = false;
    // The box is raised by half its height, so it reaches from the pad's surface to 2.0 above it
    // instead of sinking halfway into the ground.
    pad.AddComponent<Collider>(ColliderDef{.size = {size.x, 2.0f, size.y}, .center = {0, 1.0f, 0}, .isTrigger = true});
    GameObject& locked = Child(pad, "TruckOff", {0, 0.05f, 0});
    Mesh padlock;
    padlock.Add(shapes::Box({1.2f, 1.0f, 0.5f}, {0, 0.5f, 0}, Rgb(0x6c7580)));
    padlock.Add(shapes::Box({0.8f, 0.7f, 0.2f}, {0, 1.25f, 0}, Rgb(0x9aa3ad)));
    locked.AddComponent<MeshRenderer>(padlock);
    Sign(pad, title, {0, 3.2f, 0});
    VehicleChooser& chooser = pad.AddComponent<VehicleChooser>();
    chooser.vehicleType = vehicle;
    chooser.truckOff = &locked;
    return pad;
}

}  // namespace

void AddWorkVehicles(GameObject& root, PlayerCtrl& player) {
    player.shredder = &Shredder(root);
    player.bigForkLift = &BigForkLift(root);
    player.superForkLift = &SuperForkLift(root);
    // Loops over pointers to the player's own references, after all three are assigned; the bodies
    // are hidden but the components added to the root are not.
    for (const Ref<GameObject>* body : {&player.shredder, &player.bigForkLift, &player.superForkLift})
        (*body)->SetActive(false);
}

void BuildChooserArea(GameObject& root, const LevelFile& level) {
    const glm::vec2 size = level.vehiclePadArea.size;
    Mesh patch = Mesh::Plane(size, Rgb(0x6d737a));
    // Each pass draws one strip along x and one along z, so two passes give the four border lines.
    // The strips are centred on the edge, so half of their 0.25 width lies outside the patch.
    for (float side : {-0.5f, 0.5f}) {
        patch.Add(shapes::Box({size.x, 0.04f, 0.25f}, {0, 0.02f, size.y * side}, Rgb(0xf2b32e)));
        patch.Add(shapes::Box({0.25f, 0.04f, size.y}, {size.x * side, 0.02f, 0}, Rgb(0xf2b32e)));
    }
    Child(root, "PadArea", {0, 0.02f, 0}).AddComponent<MeshRenderer>(patch).castShadows = false;

    // The forklift's pad stands where the level puts it; the others in a grid beside it.
    const glm::vec2 forkLift = level.forkLiftPad.center - level.vehiclePadArea.center;
    const glm::vec2 padSize = level.forkLiftPad.size;
    // Pad width plus a gap of 1.0. A pad 4 wide gives a step of 5, and the second row then lies 5
    // * 0.75 + 0.5 = 4.25 away in z. That row distance also comes from the width, so a much deeper
    // pad would need it changed.
    const float step = padSize.x + 1.0f;
    GameObject& forkPad = Pad(root, "ForkLiftPad", forkLift, padSize, VehicleType::ForkLift, "FORKLIFT", Rgb(0x46c774));
    GameObject& forkParked = Child(forkPad, "TruckOn", {0, 0.05f, 0});
    forkParked.transform().SetLocalScale(glm::vec3(kParkedScale));
    forkParked.AddComponent<TruckShake>();
    // This pad gets one model per capacity, ForkLift00 to ForkLift20, under a single shaking
    // parent, where Parked would make just one mesh.
    for (int capacity = 0; capacity <= 20; ++capacity) {
        Child(forkParked, fmt::format("ForkLift{:02}", capacity))
            .AddComponent<MeshRenderer>(VehicleLooks::ForkLift(capacity));
    }
    forkPad.GetComponent<VehicleChooser>()->truckOn = &forkParked;

    GameObject& bigPad = Pad(root, "BigForkLiftPad", forkLift + glm::vec2(-step, 0), padSize, VehicleType::BigForkLift,
                             "BIG FORKLIFT", Rgb(0xe67e22));
    bigPad.GetComponent<VehicleChooser>()->truckOn = &Parked(bigPad, VehicleLooks::BigForkLift());
    GameObject& shredPad = Pad(root, "ShredderPad", forkLift + glm::vec2(0, -step * 0.75f - 0.5f), padSize,
                               VehicleType::ShredererTruck, "SHREDDER", Rgb(0x4caf50));
    shredPad.GetComponent<VehicleChooser>()->truckOn = &Parked(shredPad, VehicleLooks::Shredder());
    // Offset by both the column and the row distance, which completes the two-by-two grid.
    GameObject& superPad = Pad(root, "SuperForkLiftPad", forkLift + glm::vec2(-step, -step * 0.75f - 0.5f), padSize,
                               VehicleType::SuperForkLift, "SUPER", Rgb(0x8e44ad));
    superPad.GetComponent<VehicleChooser>()->truckOn = &Parked(superPad, VehicleLooks::SuperForkLift());
    // The extra sign gets its own holder so that ChooserAreaCtrl can refer to it separately from
    // the pad's title, which hangs 2.2 lower.
    GameObject& message = Child(superPad, "TxMsg");
    Sign(message, "FAST & BIG!", {0, 5.4f, 0});
    ChooserAreaCtrl& area = root.AddComponent<ChooserAreaCtrl>();
    area.txMsg = &message;
    area.superForklift = &superPad;

    // The big forklift's upgrades are sold on the pad beside it.
    if (root.world().templates().Has(kUpgradesPadTemplate)) {
        // The upgrades pad is optional: if its template isn't registered by now, or no object
        // comes back, the area is built without it.
        if (GameObject* upgrades = root.world().Instantiate(kUpgradesPadTemplate)) {
            upgrades->name = "BigForkLiftUpgradesPad";
            upgrades->AddComponent<TriggerBigForkLiftUpgrades>();
            upgrades->transform().SetParent(&root.transform(), false);
            // Set after parenting, so the position counts from the area's root. With a step of 5
            // the pad lies 4.5 beyond the big forklift's pad, half a unit closer than a full grid
            // step.
            upgrades->transform().SetLocalPosition({forkLift.x - 2 * step + 0.5f, 0, forkLift.y});
        }
    }
}

}  // namespace wl
