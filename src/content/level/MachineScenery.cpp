/*
 * Puts together two junk machines from separate parts at the place and heading the level gives,
 * then hands those parts and their travel limits to the component that runs each machine. Both
 * builders go the same way: a root, the fixed bodies, a mirrored pair of moving parts with sparks,
 * a wreck pile, an unloading zone, a label, the component's fields, and last the path to the pad.
 * The moving parts hang under the root, so the start and end positions handed over are local to it
 * as well.
 */
#include "content/level/MachineScenery.h"

#include "content/level/LevelFile.h"
#include "content/level/LevelParts.h"
#include "content/looks/DestroyerLooks.h"
#include "content/looks/MachineLooks.h"
#include "content/looks/Shapes.h"
#include "content/looks/SmasherLooks.h"
#include "junk/MachineDestroyer.h"
#include "junk/MachineSmasher.h"
#include "junk/TriggerDestroyer.h"
#include "junk/TriggerSmasher.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/TriggerShatterUpgrade.h"
#include "ui/TriggerSmasherUpgrade.h"

#include <fmt/format.h>

namespace wl {
namespace {

using shapes::Rgb;

// The smasher is drawn at half the lot's scale (its display car lies in it at 0.4875).
constexpr float kSmasherScale = 2.0f;

// The heading is a yaw in degrees, and the height lifts the root off the ground. Everything hung
// under the root inherits both.
GameObject& Placed(World& world, const char* name, const LevelPlacement& placed, float height = 0) {
    GameObject& root = Part(world, name, Ground(placed.position, height));
    root.transform().SetLocalEulerAngles({0, placed.heading, 0});
    return root;
}

/// `count` flattened wrecks in a neat heap under `parent`.
GameObject& Pile(World& world, Transform& parent, glm::vec3 position, int count, float scale) {
    GameObject& pile = Part(world, "PileOfCars", position, &parent);
    for (int i = 0; i < count; ++i) {
        // A layer holds four wrecks, one to a corner, and higher layers draw in towards the
        // middle. Wreck 9 is in layer 2 with x = 0.5 * 0.6 = 0.3, z = -1 * 0.5 = -0.5 and height
        // 0.9. The z spread shrinks to zero at layer 4, so a count above 16 would put wrecks
        // inside each other.
        const int layer = i / 4;
        const float x = (i % 2 ? 0.5f : -0.5f) * (1.0f - 0.2f * static_cast<float>(layer));
        const float z = ((i / 2) % 2 ? 1.0f : -1.0f) * (1.0f - 0.25f * static_cast<float>(layer));
        GameObject& wreck =
            Part(world, fmt::format("Pile{:02}", i), {x, 0.45f * static_cast<float>(layer), z}, &pile.transform());
        // The yaw comes from the index, so the heap looks uneven but is the same on every run:
        // wreck 1 gets 53 % 40 - 20 = -7 degrees, wreck 2 gets 6. The values stay between -20 and
        // 19.
        wreck.transform().SetLocalEulerAngles({0, static_cast<float>((i * 53) % 40 - 20), 0});
        wreck.transform().SetLocalScale(glm::vec3(scale));
        wreck.AddComponent<MeshRenderer>(MachineLooks::PileCar(i + 3));
    }
    return pile;
}

/// A painted walkway from a machine to its upgrade pad, in the machine's colour, so the pad reads
/// as the machine's.
void PathToPad(World& world, const char* name, glm::vec3 from, glm::vec3 pad, glm::vec4 color) {
    // Only x and z count, so a raised start point does not tilt the path. Both points must be in
    // world space, because the path object has no parent.
    const glm::vec2 delta{pad.x - from.x, pad.z - from.z};
    const float length = glm::length(delta);
    if (length < 0.5f) return;
    GameObject& path = Part(world, name, {(from.x + pad.x) * 0.5f, 0.02f, (from.z + pad.z) * 0.5f});
    // x goes first because yaw is measured from +z towards +x. This turns the path's own z axis,
    // along which the dashes run, towards the pad; a pad straight along +x gives 90 degrees.
    path.transform().SetLocalEulerAngles({0, glm::degrees(std::atan2(delta.x, delta.y)), 0});
    Mesh look;
    // The object stands at the middle of the path, so the dashes run from minus half the length to
    // plus half. A length of 6 gives centres at -2.4, -1.2, 0, 1.2 and 2.4. Stopping 0.4 short
    // keeps the last dash, which reaches 0.35 past its centre, from running over the end.
    for (float along = -length * 0.5f + 0.6f; along < length * 0.5f - 0.4f; along += 1.2f) {
        look.Add(shapes::Box({1.4f, 0.02f, 0.7f}, {0, 0.01f, along}, color));
    }
    path.AddComponent<MeshRenderer>(look, Material{.unlit = true}).castShadows = false;
}

// The background image comes back through the pointer, since the machines need it as well as the
// label.
Label& StatusLabel(World& world, GameObject& root, glm::vec3 position, Image** background) {
    return WorldLabel(world, root, "Status", position, {420, 220}, background);
}

}  // namespace

// The root's position, heading and scale must be final before the label anchor and the path are
// made. Both are placed once from world points and do not follow the machine if it is moved later.
void BuildSmasher(World& world, const LevelPlacement& placed) {
    GameObject& root = Placed(world, "MachineSmasher", placed);
    // Sizes and offsets below are therefore half of what shows in the world: the pile's wreck
    // scale of 0.3 comes out as 0.6.
    root.transform().SetLocalScale(glm::vec3(kSmasherScale));
    Transform& space = root.transform();

    GameObject& frame = Part(world, "Frame", glm::vec3(0), &space);
    frame.AddComponent<MeshRenderer>(SmasherLooks::Frame());
    // The box reaches 0.4 past each wall. Among the parts of the press only this fixed frame gets
    // a collider here; the plates and rams move without one.
    frame.AddComponent<Collider>(ColliderDef{.size = {3.4f, 2.6f, 2 * SmasherLooks::kWallOffset + 0.8f},
                                             .center = {0.13f, 1.3f, SmasherLooks::kCarZ},
                                             .navigationGeometry = true});

    const float plateY = SmasherLooks::kTableTop + SmasherLooks::kPlateHeight * 0.5f;
    const float z = SmasherLooks::kCarZ;
    const float wall = SmasherLooks::kWallOffset;
    const float half = SmasherLooks::kPlateThickness * 0.5f;
    // Plates at their open and closed z; each ram fills the gap between its wall and its plate.
    const float openZ = SmasherLooks::kPlateOpen;
    const float closedZ = SmasherLooks::kPlateClosed;
    // A ram spans from the wall to the outer face of its plate. With a wall at 2, a plate at 1 and
    // a half thickness of 0.1, the ram is 0.9 long; once the plate closes to 0.5 it is 1.4 long.
    const float ramOpen = wall - openZ - half;
    const float ramClosed = wall - closedZ - half;
    const float ramY = SmasherLooks::kTableTop + 0.45f;

    GameObject* plates[2] = {};
    GameObject* rams[2] = {};
    ParticleEffect* sparks[2] = {};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        plates[i] = &Part(world, i == 0 ? "SmashLeft" : "SmashRight", {0.13f, plateY, z + side * openZ}, &space);
        plates[i]->AddComponent<MeshRenderer>(SmasherLooks::Plate());
        // The centre lies halfway along the gap, so the outer end stays at the wall for both
        // lengths. In the example above, 2 - 0.45 = 1.55 when open, which covers 2.0 down to 1.1.
        rams[i] = &Part(world, i == 0 ? "CanhoLeft" : "CanhoRight", {0.13f, ramY, z + side * (wall - ramOpen * 0.5f)},
                        &space);
        // The z scale is used directly as the length, which relies on a ram mesh one unit long and
        // centred on its origin.
        rams[i]->transform().SetLocalScale({1, 1, ramOpen});
        rams[i]->AddComponent<MeshRenderer>(SmasherLooks::Ram());
        GameObject& spark =
            Part(world, i == 0 ? "SparksLeft" : "SparksRight", {0.13f, plateY + 0.5f, z + side * 0.4f}, &space);
        sparks[i] = &spark.AddComponent<ParticleEffect>(MachineLooks::Sparks());
    }

    GameObject& pile = Pile(world, space, {-1.5f, 0, 2.9f}, 12, 0.3f);
    GameObject& zone = Part(world, "UnloadZoneSmasher", TriggerSmasher::kLocalPosition, &space);
    UnloadZoneLook(world, zone, glm::vec2(2.6f));
    zone.AddComponent<TriggerSmasher>();

    // The label hangs over the press at the lot's scale, outside the doubled machine.
    GameObject& labelAnchor = Part(world, "SmasherLabel", space.TransformPoint({0.13f, 4.6f, z}));
    Image* background = nullptr;
    Label& label = StatusLabel(world, labelAnchor, glm::vec3(0), &background);

    MachineSmasher* machine = &root.AddComponent<MachineSmasher>();
    machine->carSmash = "Junk/CarSmash";
    machine->smashLeft = plates[0];
    machine->smashRight = plates[1];
    // The Ini values repeat the placement of the plates and rams above, so a stroke starts without
    // a jump. A change to one must be made in the other. A ram's end position and end scale also
    // belong together: using one without the other would pull it off its wall.
    machine->posIniSmashLeft = {0.13f, plateY, z - openZ};
    machine->posIniSmashRight = {0.13f, plateY, z + openZ};
    machine->posEndSmashLeft = {0.13f, plateY, z - closedZ};
    machine->posEndSmashRight = {0.13f, plateY, z + closedZ};
    machine->canhoLeft = rams[0];
    machine->canhoRight = rams[1];
    machine->posIniCanhoLeft = {0.13f, ramY, z - (wall - ramOpen * 0.5f)};
    machine->posIniCanhoRight = {0.13f, ramY, z + (wall - ramOpen * 0.5f)};
    machine->posEndCanhoLeft = {0.13f, ramY, z - (wall - ramClosed * 0.5f)};
    machine->posEndCanhoRight = {0.13f, ramY, z + (wall - ramClosed * 0.5f)};
    machine->scaleIniCanho = {1, 1, ramOpen};
    machine->scaleEndCanho = {1, 1, ramClosed};
    machine->fxSparksLeft = sparks[0];
    machine->fxSparksRight = sparks[1];
    machine->pileOfCars = &pile;
    machine->bgRectangleUI = background;
    machine->textUI = &label;

    // The start is turned into a world point, which brings in the root's heading and doubled
    // scale; the pad's position is already in world space.
    PathToPad(world, "SmasherPadPath", root.transform().TransformPoint({0.13f, 0, z}), TriggerSmasherUpgrade::kPosition,
              Rgb(0xe67e22));
}

void BuildDestroyer(World& world, const LevelPlacement& placed) {
    // Raised so that a car on the lowered elevator (at -0.3) stands on the ground.
    GameObject& root = Placed(world, "MachineDestroyer", placed, 0.3f);
    Transform& space = root.transform();

    GameObject& housing = Part(world, "Housing", glm::vec3(0), &space);
    housing.AddComponent<MeshRenderer>(DestroyerLooks::Housing());
    housing.AddComponent<Collider>(
        ColliderDef{.size = {4.0f, 4.0f, 8.0f}, .center = {0, 2.0f, 0}, .navigationGeometry = true});
    // The -0.3 cancels the root's lift and sets the shaft on the ground. The pile and the unlocked
    // lamp below use the same offset.
    GameObject& shaft = Part(world, "Shaft", {0, -0.3f, 0}, &space);
    shaft.AddComponent<MeshRenderer>(DestroyerLooks::Shaft());
    shaft.AddComponent<Collider>(ColliderDef{
        .size = {5.0f, 4.6f, 3.0f}, .center = {DestroyerLooks::kElevatorX, 2.3f, 0}, .navigationGeometry = true});
    // The elevator's origin is the machine's own, and the platform hangs under it with the offset.
    // Moving the elevator by y alone therefore carries the platform, which lies at the z of the
    // car's position.
    GameObject& elevator = Part(world, "Elevador", glm::vec3(0), &space);
    GameObject& platform = Part(world, "Platform", {DestroyerLooks::kElevatorX, 0, MachineDestroyer::kCarPosition.z},
                                &elevator.transform());
    platform.AddComponent<MeshRenderer>(DestroyerLooks::Platform());

    GameObject* carriers[2] = {};
    GameObject* rollers[2] = {};
    ParticleEffect* sparks[2] = {};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        carriers[i] = &Part(world, i == 0 ? "BladesBaseLeft" : "BladesBaseRight",
                            {0, DestroyerLooks::kCarrierHeight, side * DestroyerLooks::kCarrierOpen}, &space);
        carriers[i]->AddComponent<MeshRenderer>(DestroyerLooks::Carrier());
        // The roller hangs under its carrier, so it travels along when the carrier slides in z and
        // still has a transform of its own.
        rollers[i] = &Part(world, i == 0 ? "BladesLeft" : "BladesRight", {0, DestroyerLooks::kRollerHeight, 0},
                           &carriers[i]->transform());
        rollers[i]->AddComponent<MeshRenderer>(DestroyerLooks::Roller());
        GameObject& spark = Part(world, i == 0 ? "SparksLeft" : "SparksRight", {0, 3.4f, side * 1.7f}, &space);
        sparks[i] = &spark.AddComponent<ParticleEffect>(MachineLooks::Sparks());
    }

    GameObject& pile = Pile(world, space, {DestroyerLooks::kElevatorX + 0.5f, -0.3f, -4.0f}, 12, 0.55f);
    GameObject& unlocked = Part(world, "Unlocked", {2.4f, -0.3f, -3.8f}, &space);
    unlocked.AddComponent<MeshRenderer>(MachineLooks::UnlockedLamp(), Material{.unlit = true});
    GameObject& locked = Part(world, "Locked", {0, 4.3f, -2.2f}, &space);
    locked.transform().SetLocalScale(glm::vec3(1.4f));
    locked.AddComponent<MeshRenderer>(MachineLooks::Padlock());

    // The zone places itself below its parent (-1.34): the parent is raised to match.
    GameObject& zoneParent = Part(world, "ZoneAnchor", {0, 1.34f - 0.27f, 0}, &space);
    // The heights add up to just above the ground: 1.07 for the anchor, -1.34 for the zone and 0.3
    // for the root leave 0.03.
    GameObject& zone = Part(world, "UnloadZoneDestroyer", TriggerDestroyer::kLocalPosition, &zoneParent.transform());
    UnloadZoneLook(world, zone, {8.0f, 5.0f});
    zone.AddComponent<TriggerDestroyer>();

    Image* background = nullptr;
    Label& label = StatusLabel(world, root, {0, 6.4f, 0}, &background);

    MachineDestroyer& machine = root.AddComponent<MachineDestroyer>();
    machine.carSmash = "Junk/CarSmash";
    machine.bladesBaseLeft = carriers[0];
    machine.bladesBaseRight = carriers[1];
    machine.bladesLeft = rollers[0];
    machine.bladesRight = rollers[1];
    machine.elevador = &elevator;
    // Left is the negative z side, as in the loop above, and the Ini positions are where the
    // carriers were placed. Height and x stay equal between start and end, so the carriers only
    // slide in z.
    machine.posBladesLeftIni = {0, DestroyerLooks::kCarrierHeight, -DestroyerLooks::kCarrierOpen};
    machine.posBladesLeftEnd = {0, DestroyerLooks::kCarrierHeight, -DestroyerLooks::kCarrierClosed};
    machine.posBladesRightIni = {0, DestroyerLooks::kCarrierHeight, DestroyerLooks::kCarrierOpen};
    machine.posBladesRightEnd = {0, DestroyerLooks::kCarrierHeight, DestroyerLooks::kCarrierClosed};
    machine.fxSparksLeft = sparks[0];
    machine.fxSparksRight = sparks[1];
    machine.pileOfCars = &pile;
    machine.UnlockedObject = &unlocked;
    machine.LockedObject = &locked;
    machine.bgRectangleUI = background;
    machine.textUI = &label;

    PathToPad(world, "DestroyerPadPath", root.transform().TransformPoint({0, 0, 0}), TriggerShatterUpgrade::kPosition,
              Rgb(0xc0392b));
}

}  // namespace wl
