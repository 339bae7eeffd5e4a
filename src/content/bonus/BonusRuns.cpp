// The two kinds of bonus run: the forklift run's station, machines, zones and workers, and the
// bulldozer run's station, pit and hammer; plus the small builders every bonus scene shares.

#include "bonus/BonusAForkliftChooser.h"
#include "bonus/BonusAStatus.h"
#include "bonus/BonusBBulldozerChooser.h"
#include "bonus/BonusBHammer.h"
#include "bonus/BonusBLogic.h"
#include "bonus/BonusCarPicker.h"
#include "bonus/BonusMachineDestroyer.h"
#include "bonus/BonusMachineSmasher.h"
#include "bonus/BonusTriggerDestroyer.h"
#include "bonus/BonusTriggerSmasher.h"
#include "bonus/BonusWorkerForklift.h"
#include "bonus/BonusWorkerStackerID.h"
#include "bonus/BonusWorkerTruck.h"
#include "content/bonus/BonusBuild.h"
#include "content/level/LevelParts.h"
#include "content/looks/CharacterPose.h"
#include "content/looks/EffectLooks.h"
#include "content/looks/MachineLooks.h"
#include "content/looks/Shapes.h"
#include "content/looks/VehicleLooks.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/camera/FaceCamera.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/Character.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace wl::bonusbuild {
namespace {

using shapes::Rgb;

constexpr float kSlotScale = 0.0065f;  // a stack slot's rest scale
constexpr int kPileSlots = 10;
constexpr int kWorkerSlots = 25;

MeshRenderer& Look(GameObject& object, Mesh mesh, Material material = {}) {
    return object.AddComponent<MeshRenderer>(std::move(mesh), material);
}

// The position is in the parent's own axes, so a part moves and turns with the machine or worker
// it hangs on.
GameObject& Part(World& world, GameObject& parent, const char* name, glm::vec3 at, Mesh mesh) {
    GameObject& part = Object(world, name, at, &parent.transform());
    Look(part, std::move(mesh));
    return part;
}

ParticleEffect& Sparks(World& world, GameObject& parent, const char* name, glm::vec3 at) {
    return Object(world, name, at, &parent.transform()).AddComponent<ParticleEffect>(MachineLooks::Sparks());
}

GameObject& Pile(World& world, GameObject& machine, glm::vec3 at) {
    GameObject& pile = Object(world, "PileOfCars", at, &machine.transform());
    for (int i = 0; i < kPileSlots; ++i) {
        // Four wrecks make a layer, so ten fill two layers and start a third. Wreck 6 is in layer
        // 1 at x -0.6, y 0.45, z 1.1, turned by 282 % 40 - 20 = -18 degrees; the formula gives a
        // scattered look that is the same on every load.
        const int layer = i / 4;
        GameObject& wreck =
            Object(world, fmt::format("Pile{:02}", i),
                   {(i % 2 ? 0.6f : -0.6f), 0.45f * layer, ((i / 2) % 2 ? 1.1f : -1.1f)}, &pile.transform());
        wreck.transform().SetLocalEulerAngles({0, static_cast<float>((i * 47) % 40 - 20), 0});
        wreck.transform().SetLocalScale(glm::vec3(0.55f));
        Look(wreck, MachineLooks::PileCar(i));
        // The wrecks are all built in advance and hidden, so the pile starts out empty.
        wreck.SetActive(false);
    }
    return pile;
}

GameObject& MachineRoot(World& world, const char* name, const LevelMachine& placed) {
    GameObject& root = Object(world, name, OnGround(placed.position));
    // Only the root is turned by the heading. The machine builders below can therefore place
    // parts, labels and piles as if the machine faced along the unrotated axes.
    root.transform().SetLocalEulerAngles({0, placed.heading, 0});
    return root;
}

// ---- the forklift run -----------------------------------------------------------------------

BonusMachineSmasher& BuildSmasher(World& world, const LevelMachine& placed) {
    GameObject& root = MachineRoot(world, "BonusMachineSmasher", placed);
    Mesh frame;
    frame.Add(shapes::Box({6.0f, 1.2f, 6.4f}, {0, 0.6f, 0}, Rgb(0x3a3d42)));
    for (float x : {-2.8f, 2.8f}) {
        for (float z : {-3.0f, 3.0f}) frame.Add(shapes::Box({0.4f, 4.6f, 0.4f}, {x, 2.3f, z}, Rgb(0xf2b32e)));
    }
    frame.Add(shapes::Box({6.0f, 0.4f, 6.4f}, {0, 4.6f, 0}, Rgb(0xf2b32e)));
    Look(root, frame);
    // One box covers the whole frame, open middle included, so the machine is an obstacle as a
    // block. The moving plates and pistons get no colliders of their own.
    root.AddComponent<Collider>(
        ColliderDef{.size = {6.0f, 4.8f, 6.4f}, .center = {0, 2.4f, 0}, .navigationGeometry = true});
    BonusMachineSmasher& machine = root.AddComponent<BonusMachineSmasher>();
    machine.carSmash = "Bonus/CarSmash";
    const glm::vec3 plate{4.8f, 2.0f, 0.35f};
    // The plates close along z towards the middle. With a thickness of 0.35, the gap between their
    // inner faces shrinks from 4.45 to 1.15. These are local positions, and the plates are created
    // at the starting ones so that model and values agree.
    machine.posIniSmashLeft = {0, 2.3f, -2.4f};
    machine.posEndSmashLeft = {0, 2.3f, -0.75f};
    machine.posIniSmashRight = {0, 2.3f, 2.4f};
    machine.posEndSmashRight = {0, 2.3f, 0.75f};
    machine.smashLeft = &Part(world, root, "SmashLeft", machine.posIniSmashLeft, Mesh::Box(plate, Rgb(0x8d9399)));
    machine.smashRight = &Part(world, root, "SmashRight", machine.posIniSmashRight, Mesh::Box(plate, Rgb(0x8d9399)));
    machine.posIniCanhoLeft = {0, 2.3f, -2.75f};
    machine.posEndCanhoLeft = {0, 2.3f, -1.9f};
    machine.posIniCanhoRight = {0, 2.3f, 2.75f};
    machine.posEndCanhoRight = {0, 2.3f, 1.9f};
    // A piston stretches while it moves, to keep filling the space behind its plate. The 0.8 deep
    // box is 0.48 deep at first, from z -2.99 to -2.51 on the left, and 1.76 at the end, from
    // -2.78 to -1.02, close behind the plate's back face at -0.925. Change the positions and
    // scales together.
    machine.scaleIniCanho = {1, 1, 0.6f};
    machine.scaleEndCanho = {1, 1, 2.2f};
    const Mesh piston = Mesh::Box({0.7f, 0.7f, 0.8f}, Rgb(0xc0392b));
    GameObject& canhoLeft = Part(world, root, "CanhoLeft", machine.posIniCanhoLeft, piston);
    GameObject& canhoRight = Part(world, root, "CanhoRight", machine.posIniCanhoRight, piston);
    // Part sets only the position, so the resting scale has to be applied here to match the
    // machine's starting values.
    canhoLeft.transform().SetLocalScale(machine.scaleIniCanho);
    canhoRight.transform().SetLocalScale(machine.scaleIniCanho);
    machine.canhoLeft = &canhoLeft;
    machine.canhoRight = &canhoRight;
    machine.fxSparksLeft = &Sparks(world, root, "SparksLeft", {0, 1.6f, -1.2f});
    machine.fxSparksRight = &Sparks(world, root, "SparksRight", {0, 1.6f, 1.2f});
    machine.pileOfCars = &Pile(world, root, {5.2f, 0, 0});
    Image* background = nullptr;
    machine.textUI = &bonusbuild::WorldLabel(world, root, "Status", {0, 6.4f, 0}, {420, 220}, &background);
    // The label call above fills this pointer, so it can be copied only after that call.
    machine.bgRectangleUI = background;
    return machine;
}

BonusMachineDestroyer& BuildDestroyer(World& world, const LevelMachine& placed) {
    GameObject& root = MachineRoot(world, "BonusMachineDestroyer", placed);
    Mesh frame;
    frame.Add(shapes::Box({5.0f, 0.6f, 6.4f}, {0, 0.3f, 0}, Rgb(0x3a3d42)));
    frame.Add(shapes::Box({0.5f, 5.5f, 6.4f}, {2.3f, 2.75f, 0}, Rgb(0xc0392b)));
    frame.Add(shapes::Box({5.0f, 0.5f, 6.4f}, {0, 5.5f, 0}, Rgb(0xc0392b)));
    // The chute the vehicles ride up from the -x side.
    frame.Add(shapes::Box({9.0f, 0.2f, 2.6f}, {-7.0f, 0.1f, 0}, Rgb(0x6d737a)));
    Look(root, frame);
    // The box covers the 5 wide body only. The chute, which runs from x -11.5 to the body's edge
    // at -2.5, stays outside it and does not block.
    root.AddComponent<Collider>(
        ColliderDef{.size = {5.0f, 5.8f, 6.4f}, .center = {0, 2.9f, 0}, .navigationGeometry = true});
    BonusMachineDestroyer& machine = root.AddComponent<BonusMachineDestroyer>();
    machine.carSmash = "Bonus/CarSmash";
    machine.elevador = &Part(world, root, "Elevador", glm::vec3(0), Mesh::Box({3.0f, 0.3f, 2.2f}, Rgb(0xf2b32e)));
    machine.posBladesLeftIni = {0, 2.2f, -2.6f};
    machine.posBladesLeftEnd = {0, 2.2f, -1.2f};
    machine.posBladesRightIni = {0, 2.2f, 2.6f};
    machine.posBladesRightEnd = {0, 2.2f, 1.2f};
    GameObject& baseLeft =
        Part(world, root, "BladesBaseLeft", machine.posBladesLeftIni, Mesh::Box({3.6f, 0.5f, 0.5f}, Rgb(0x555a60)));
    GameObject& baseRight =
        Part(world, root, "BladesBaseRight", machine.posBladesRightIni, Mesh::Box({3.6f, 0.5f, 0.5f}, Rgb(0x555a60)));
    Mesh blades;
    // Six blades stand 0.6 apart from x -1.5 to 1.5, which keeps them within the 3.6 long base.
    // Both sides use this same mesh.
    for (int i = 0; i < 6; ++i) blades.Add(shapes::Box({0.12f, 1.6f, 0.3f}, {-1.5f + 0.6f * i, 0, 0}, Rgb(0xd9dde1)));
    // The blades are children of their base, so moving the base carries them along. The 0.4 offset
    // points towards the middle on each side: with the bases at -1.2 and 1.2 the blades are
    // centred at z -0.8 and 0.8.
    machine.bladesLeft = &Part(world, baseLeft, "BladesLeft", {0, 0, 0.4f}, blades);
    machine.bladesRight = &Part(world, baseRight, "BladesRight", {0, 0, -0.4f}, blades);
    machine.bladesBaseLeft = &baseLeft;
    machine.bladesBaseRight = &baseRight;
    machine.fxSparksLeft = &Sparks(world, root, "SparksLeft", {0, 2.2f, -0.9f});
    machine.fxSparksRight = &Sparks(world, root, "SparksRight", {0, 2.2f, 0.9f});
    machine.pileOfCars = &Pile(world, root, {4.6f, 0, 0});
    Image* background = nullptr;
    machine.textUI = &bonusbuild::WorldLabel(world, root, "Status", {0, 7.2f, 0}, {420, 220}, &background);
    machine.bgRectangleUI = background;
    return machine;
}

void BuildForkLiftStation(World& world, const LevelBonus& bonus, BonusAStatus& status) {
    GameObject& station = Object(world, "BonusAForkliftChooser", OnGround(bonus.station, 0.04f));
    Mesh pad = Mesh::Plane({5, 5}, Rgb(0x2f9e58));
    // The smaller, lighter slab rises just above the base plane and leaves a 0.3 wide darker
    // border around it.
    pad.Add(shapes::Box({4.4f, 0.03f, 4.4f}, {0, 0.02f, 0}, Rgb(0x46c774)));
    Look(station, pad, Material{.unlit = true}).castShadows = false;
    station.AddComponent<Collider>(ColliderDef{.size = {5, 2, 5}, .center = {0, 1, 0}, .isTrigger = true});
    // Steps 0 to 20 give 21 forklift models on the same spot, each named after its two-digit step.
    // Keep the range and the names in line with what the chooser expects.
    for (int step = 0; step <= 20; ++step) {
        GameObject& preview = Part(world, station, fmt::format("Preview{:02}", step).c_str(), {0, 0.05f, 0},
                                   VehicleLooks::ForkLift(step));
        preview.transform().SetLocalScale(glm::vec3(0.6f));
    }
    Label& text = WorldLabel(world, station, "TextRide", {0, 3.2f, 0}, {420, 130});
    BonusAForkliftChooser& chooser = station.AddComponent<BonusAForkliftChooser>();
    chooser.textRide = &text;
    chooser.levels = bonus.stationLevels;
    chooser.levelsSpeed = bonus.stationSpeeds;
    chooser.poof = "FX/fxSmokePoof";
    chooser.bonusAStatus = &status;
    chooser.powerUp = "";  // the forklift runs on turbo wheels already; no pickup is placed
}

void BuildWorker(World& world, glm::vec2 at, int index) {
    GameObject& root = Object(world, fmt::format("BonusWorker{:02}", index), OnGround(at));
    NavMeshAgent& agent = root.AddComponent<NavMeshAgent>();
    agent.radius = 1.2f;
    agent.stoppingDistance = 0.6f;
    agent.speed = BonusWorkerTruck::kSpeed;
    agent.acceleration = 30.0f;
    agent.angularSpeed = 360.0f;

    // The look step 11 also sets the stack base, the fork centre and the fork size below. Change
    // it in all of these calls together, or the load and the trigger will no longer sit on the
    // visible fork.
    GameObject& truck = Part(world, root, "ForkLift", glm::vec3(0), VehicleLooks::ForkLift(11));
    // The worker starts on foot: the truck model is hidden while the character model is shown. The
    // stack and the fork hang on the root and not on the truck, so hiding the truck leaves them
    // active.
    truck.SetActive(false);
    GameObject& characterObject = Object(world, "Character", glm::vec3(0), &root.transform());
    Animator& animator = characterObject.AddComponent<Animator>();
    Character& character = characterObject.AddComponent<Character>();
    character.animator = &animator;
    GameObject& model = Part(world, characterObject, "Model", glm::vec3(0), VehicleLooks::Character());
    CharacterPose& pose = characterObject.AddComponent<CharacterPose>();
    // The pose reads the same animator that the character component is given, so both work from
    // one animation state.
    pose.animator = &animator;
    pose.model = &model;

    BonusWorkerForklift& forklift = root.AddComponent<BonusWorkerForklift>();
    // With 25 slots in columns of 13, the first column is full and the second holds 12.
    forklift.stackContainer =
        &StackSlots(world, root.transform(), "StackContainer", VehicleLooks::StackBase(11), kWorkerSlots, 13, 0.5f);
    GameObject& fork =
        Object(world, "Fork", VehicleLooks::ForkCenter(11) + glm::vec3(0, 0.55f, 0.3f), &root.transform());
    fork.tag = "StackerWorker";
    const glm::vec3 size = VehicleLooks::ForkSize(11);
    // The trigger is 1 wider and 1 deeper than the fork itself, so it reaches vehicles half a unit
    // beyond each side.
    fork.AddComponent<Collider>(ColliderDef{.size = {size.x + 1.0f, 1.4f, size.z + 1.0f}, .isTrigger = true});
    BonusWorkerStackerID& stacker = fork.AddComponent<BonusWorkerStackerID>();
    stacker.workerForklift = &forklift;

    BonusWorkerTruck& worker = root.AddComponent<BonusWorkerTruck>();
    worker.character = &character;
    worker.truck = &truck;
    // The parts form a chain: the worker points to the fork's stacker, which points to the
    // forklift that holds the stack. They are therefore created from the far end of the chain
    // back.
    worker.workerStackerID = &stacker;
    worker.moveAtStart = true;
}

// ---- the bulldozer run ----------------------------------------------------------------------

void BuildBulldozerStation(World& world, const LevelBonus& bonus) {
    GameObject& station = Object(world, "BonusBBulldozerChooser", OnGround(bonus.station, 0.04f));
    Mesh pad = Mesh::Plane({6, 6}, Rgb(0xc98a1c));
    pad.Add(shapes::Box({5.4f, 0.03f, 5.4f}, {0, 0.02f, 0}, Rgb(0xf2b32e)));
    Look(station, pad, Material{.unlit = true}).castShadows = false;
    station.AddComponent<Collider>(ColliderDef{.size = {6, 2, 6}, .center = {0, 1, 0}, .isTrigger = true});
    GameObject& parked = Part(world, station, "Bulldozer", {0, 0.05f, 0}, BulldozerLook());
    BonusBBulldozerChooser& chooser = station.AddComponent<BonusBBulldozerChooser>();
    chooser.bulldozer = &parked;
    chooser.textRide = &WorldLabel(world, station, "TextRide", {0, 3.6f, 0}, {420, 130});
    chooser.poof = "FX/fxSmokePoof";
}

void BuildPitAndHammer(World& world, const LevelRect& pit) {
    GameObject& pitObject = Zone(world, "BonusPit", pit, 0x1d1f23, "PUSH HERE!");
    // The logic sits on the same object as the pit's trigger volume. Its hammer is linked at the
    // end of this function, once that object exists.
    BonusBLogic& logic = pitObject.AddComponent<BonusBLogic>();
    // A low rim on the far side and the flanks, open towards the yard: what is pushed in stays
    // there for the hammer.
    const glm::vec2 half = pit.size * 0.5f;
    // Each entry is a centre relative to the pit and a size. For a pit of 10 by 8, the far rim is
    // 11.2 long at z 4.3 and the flanks are 8 long at x -5.3 and 5.3. The extra 1.2 on the far rim
    // closes both corners, and the side towards -z has no rim.
    const std::array<std::pair<glm::vec3, glm::vec3>, 3> rims{
        {{{0, 0.6f, half.y + 0.3f}, {pit.size.x + 1.2f, 1.2f, 0.6f}},
         {{-half.x - 0.3f, 0.6f, 0}, {0.6f, 1.2f, pit.size.y}},
         {{half.x + 0.3f, 0.6f, 0}, {0.6f, 1.2f, pit.size.y}}}};
    for (const auto& [at, size] : rims) {
        GameObject& rim = Object(world, "PitRim", OnGround(pit.center) + at);
        Look(rim, Mesh::Box(size, Rgb(0xf2b32e)));
        // The rim object is placed at mid-height, so its collider needs no offset to match the
        // box, which stands on the ground.
        rim.AddComponent<Collider>(ColliderDef{.size = size, .navigationGeometry = true});
    }

    GameObject& hammer = Object(world, "BonusBHammer", OnGround(pit.center, BonusBLogic::kHammerUp));
    // The head takes 80 percent of the pit in each direction, so it clears the rims on its way
    // down: 8 by 6.4 in a pit of 10 by 8.
    const glm::vec3 head{pit.size.x * 0.8f, 3.0f, pit.size.y * 0.8f};
    Mesh look;
    look.Add(shapes::Rounded(head, {0, 6.5f, 0}, Rgb(0x555a60), 0.3f));
    look.Add(shapes::Box({head.x + 0.2f, 0.4f, head.z + 0.2f}, {0, 5.1f, 0}, Rgb(0xc0392b)));
    look.Add(shapes::Box({1.2f, 14.0f, 1.2f}, {0, 15.0f, 0}, Rgb(0x8b5a2b)));
    Look(hammer, look);
    // The trigger matches the head alone, not the shaft. The head spans 5 to 8 above the object's
    // origin, so its underside is always 5 higher than the hammer's own y; allow for that when
    // changing the travel heights.
    hammer.AddComponent<Collider>(ColliderDef{.size = head, .center = {0, 6.5f, 0}, .isTrigger = true});
    BonusBHammer& hits = hammer.AddComponent<BonusBHammer>();
    for (int i = 0; i < 4; ++i) {
        // The low bit of the index picks the side in x and the next one the side in z: 0 is the
        // corner at -x and -z, 1 at +x and -z, 2 at -x and +z, 3 at +x and +z.
        const glm::vec3 corner{(i % 2 ? 0.5f : -0.5f) * pit.size.x, 0.5f, (i / 2 ? 0.5f : -0.5f) * pit.size.y};
        GameObject& poof = Object(world, fmt::format("Poof{}", i), OnGround(pit.center) + corner);
        hits.fxPoof.emplace_back(&poof.AddComponent<ParticleEffect>(EffectLooks::SmokePoof()));
    }
    logic.hammer = &hammer;
}

}  // namespace

// The origin is at ground level under the machine: the tracks are 0.8 high and centred at 0.4. The
// same mesh serves as the parked model at the station.
Mesh BulldozerLook() {
    Mesh look;
    look.Add(shapes::Rounded({2.4f, 1.1f, 2.8f}, {0, 0.95f, -0.2f}, Rgb(0xf2b32e), 0.15f));
    // An open cab: the driver's raised seat under a roof on four posts, so the driver shows.
    look.Add(shapes::Box({1.1f, 0.7f, 1.0f}, {0, 1.85f, -1.1f}, Rgb(0x3a3d42)));
    for (float x : {-0.75f, 0.75f}) {
        for (float z : {-1.7f, -0.1f}) look.Add(shapes::Box({0.12f, 3.0f, 0.12f}, {x, 3.0f, z}, Rgb(0x3a3d42)));
    }
    look.Add(shapes::Box({1.8f, 0.15f, 1.9f}, {0, 4.55f, -0.9f}, Rgb(0x3a3d42)));
    look.Add(shapes::Box({0.7f, 0.8f, 3.2f}, {-1.25f, 0.4f, -0.2f}, Rgb(0x22252a)));
    look.Add(shapes::Box({0.7f, 0.8f, 3.2f}, {1.25f, 0.4f, -0.2f}, Rgb(0x22252a)));
    // At 3.4 wide the blade reaches slightly past the tracks, whose outer edges are 3.2 apart. The
    // two arms below run from z 0.8 to 1.7 and so overlap both the body, which ends at 1.2, and
    // the blade, which begins at 1.6.
    look.Add(shapes::Box({3.4f, 1.2f, 0.3f}, {0, 0.65f, 1.75f}, Rgb(0x8d9399)));
    look.Add(shapes::Box({0.25f, 0.25f, 0.9f}, {-0.9f, 0.9f, 1.25f}, Rgb(0x555a60)));
    look.Add(shapes::Box({0.25f, 0.25f, 0.9f}, {0.9f, 0.9f, 1.25f}, Rgb(0x555a60)));
    return look;
}

GameObject& Object(World& world, std::string name, glm::vec3 position, Transform* parent) {
    return wl::Part(world, std::move(name), position, parent);
}

Label& WorldLabel(World& world, GameObject& parent, const char* name, glm::vec3 position, glm::vec2 size,
                  Image** background) {
    // The level's label, on the bonus levels' dark plate.
    Image* plate = nullptr;
    // The qualifier selects the level builders' function. Without it, this function, which takes
    // the same arguments, would be a candidate too.
    Label& label = wl::WorldLabel(world, parent, name, position, size, &plate);
    plate->color = {0.07f, 0.08f, 0.1f, 0.7f};
    // The plate is always fetched into a local first, so it gets its colour even when the caller
    // does not ask for it.
    if (background) *background = plate;
    return label;
}

GameObject& Zone(World& world, const char* name, const LevelRect& rect, int color, const char* text) {
    GameObject& zone = Object(world, name, OnGround(rect.center, 0.03f));
    Mesh look = Mesh::Plane(rect.size, Rgb(0xf2b32e));
    // The inset slab leaves a yellow border 0.4 wide: a zone of 6 by 4 gets a coloured middle of
    // 5.2 by 3.2.
    look.Add(shapes::Box({rect.size.x - 0.8f, 0.02f, rect.size.y - 0.8f}, {0, 0.01f, 0}, Rgb(color)));
    zone.AddComponent<MeshRenderer>(look, Material{.unlit = true}).castShadows = false;
    zone.AddComponent<Collider>(
        ColliderDef{.size = {rect.size.x, 3.0f, rect.size.y}, .center = {0, 1.5f, 0}, .isTrigger = true});
    Image* background = nullptr;
    bonusbuild::WorldLabel(world, zone, "Text", {0, 0.4f, 0}, {420, 110}, &background).SetText(text);
    // Zero alpha hides the plate, so the text seems to stand on the zone itself.
    background->color = {0, 0, 0, 0};
    return zone;
}

GameObject& StackSlots(World& world, Transform& parent, const char* name, glm::vec3 base, int slots, int perColumn,
                       float carScale) {
    // The container is scaled up so that a slot at its tiny rest scale still shows a model at
    // carScale: 0.5 / 0.0065 is about 76.9, and 76.9 times 0.0065 gives 0.5 again. The slot
    // offsets are divided by the same factor, so they stay in the parent's units.
    const float containerScale = carScale / kSlotScale;
    GameObject& container = Object(world, name, base, &parent);
    container.transform().SetLocalScale(glm::vec3(containerScale));
    for (int i = 0; i < slots; ++i) {
        // Slots fill a column upwards before starting the next one behind it, so perColumn must
        // not be zero. With 13 per column, slot 14 is in column 1, row 1, at y 0.9 and z 1.3.
        const int column = i / perColumn;
        const int row = i % perColumn;
        const glm::vec3 offset{0, 0.8f * static_cast<float>(row) + 0.1f, 1.3f * static_cast<float>(column)};
        GameObject& slot = Object(world, fmt::format("Slot{:02}", i), offset / containerScale, &container.transform());
        // The yaw cycles through 84, 90 and 96 degrees by row, so that stacked vehicles do not
        // line up perfectly.
        slot.transform().SetLocalEulerAngles({0, 90.0f + (row % 3 - 1) * 6.0f, 0});
        slot.transform().SetLocalScale(glm::vec3(kSlotScale));
        slot.AddComponent<BonusCarPicker>().isWrecklot = false;
        // Slots start hidden, which makes a new stack empty.
        slot.SetActive(false);
    }
    return container;
}

void BuildForkLiftRun(World& world, const LevelFile& level, BonusAStatus& status) {
    // The level must have a bonus section with a smasher, since both are dereferenced unchecked.
    // The destroyer is optional and tested below, and an empty worker list simply adds no workers.
    const LevelBonus& bonus = *level.bonus;
    BuildForkLiftStation(world, bonus, status);
    BonusMachineSmasher& smasher = BuildSmasher(world, *bonus.smasher);
    // The machine is built before its zone because the trigger component stores a pointer to it.
    Zone(world, "BonusTriggerSmasher", bonus.smasher->zone, 0x3a3d42, "UNLOAD")
        .AddComponent<BonusTriggerSmasher>()
        .bonusMachineSmasher = &smasher;
    if (bonus.destroyer) {
        BonusMachineDestroyer& destroyer = BuildDestroyer(world, *bonus.destroyer);
        Zone(world, "BonusTriggerDestroyer", bonus.destroyer->zone, 0x5b1f1a, "UNLOAD")
            .AddComponent<BonusTriggerDestroyer>()
            .bonusMachineDestroyer = &destroyer;
    }
    for (size_t i = 0; i < bonus.workers.size(); ++i) BuildWorker(world, bonus.workers[i], static_cast<int>(i));
}

void BuildBulldozerRun(World& world, const LevelFile& level) {
    // This run needs a bonus section with a pit; neither is tested here.
    BuildBulldozerStation(world, *level.bonus);
    BuildPitAndHammer(world, *level.bonus->pit);
}

}  // namespace wl::bonusbuild
