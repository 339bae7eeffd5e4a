/*
 * Turns a parsed LevelFile into a registered scene and, whenever that scene is built, into world
 * objects. RegisterFileLevel reads and checks the file, registers the templates and stores a
 * builder holding its own copy of the layout. That builder calls BuildLevelScene, which passes the
 * layout, or a part of it, to helpers that create objects, attach components and wire them
 * together through pointers and template paths. Cameras are built first because the joystick
 * canvas needs the main camera. The game controller follows the cars, machines and joystick and
 * receives the level's tasks.
 */
#include "content/level/LevelScene.h"

#include "content/level/CollisionGroups.h"
#include "content/level/LevelEndLayout.h"
#include "content/level/LevelParts.h"
#include "content/level/LevelTemplates.h"
#include "content/level/MachineScenery.h"
#include "content/level/OpeningView.h"
#include "content/level/WorkerScenery.h"
#include "content/looks/GroundLooks.h"
#include "content/looks/MachineLooks.h"
#include "content/looks/MagnetArm.h"
#include "content/looks/Shapes.h"
#include "content/ui/ChooserTemplates.h"
#include "content/ui/PanelTemplates.h"
#include "content/ui/PopupTemplates.h"
#include "content/ui/UpgradeTemplates.h"
#include "core/GameController.h"
#include "core/LevelTasks.h"
#include "junk/CarPicker.h"
#include "junk/MachineIman.h"
#include "junk/SetMapCars.h"
#include "junk/TriggerMachineIman.h"
#include "junk/WreckLotFence.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/FaceCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Rotations.h"
#include "platform/core/World.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/GuideArrow.h"
#include "vehicles/AreaIsWrecklot.h"
#include "vehicles/CamManager.h"
#include "vehicles/Joystick.h"

#include <fmt/format.h>

namespace wl {
namespace {

using shapes::Rgb;

constexpr float kCarMass = 40.0f;  // light enough for the player to shove a wreck aside

GameObject& Object(World& world, std::string name, glm::vec3 position, Transform* parent = nullptr) {
    return Part(world, std::move(name), position, parent);
}

// The level file places things on a flat plan, so the plan's y becomes world z and the height goes
// into world y: plan {3, 8} at height 0.01 gives {3, 0.01, 8}.
glm::vec3 OnGround(glm::vec2 plan, float height = 0) { return {plan.x, height, plan.y}; }

void BuildGround(World& world, const LevelFile& level) {
    GameObject& ground = Object(world, "Ground", OnGround(level.ground.center));
    ground.AddComponent<MeshRenderer>(Mesh::Plane(level.ground.size, Rgb(0x7a8a5a)));
    // The box is 1 thick with its centre 0.5 down, so its top face lies at height 0, level with
    // the visible plane. Changing the thickness without the centre would make things float or
    // sink.
    ground.AddComponent<Collider>(ColliderDef{.size = {level.ground.size.x, 1.0f, level.ground.size.y},
                                              .center = {0, -0.5f, 0},
                                              .navigationGeometry = true,
                                              .filter = collision::kSceneryFilter});
    // Agents walk inside the fence: the navmesh need not cover the ground around it.
    if (Navigation* navigation = Navigation::Of(world)) navigation->SetWalkableArea(level.lot.center, level.lot.size + glm::vec2(4.0f));
    // Lifted by 0.01 because two planes at the same height flicker through each other.
    GameObject& lot = Object(world, "Lot", OnGround(level.lot.center, 0.01f));
    Mesh gravel = Mesh::Plane(level.lot.size, Rgb(0x9c8f78));
    // Oil stains, so the lot reads as worn ground and motion shows against it.
    for (int i = 0; i < 10; ++i) {
        // Multiplying by 37 and 61 modulo 100 scatters the stains without random numbers, so a
        // level looks the same on every load. For i = 3 the remainders are 11 and 83, which puts
        // the stain at -0.351 of the lot's width and 0.297 of its depth from the centre. The
        // factor 0.9 keeps each stain's centre within 0.45 of the lot's size from the middle,
        // clear of the edge.
        const float x = (static_cast<float>((i * 37) % 100) / 100.0f - 0.5f) * level.lot.size.x * 0.9f;
        const float z = (static_cast<float>((i * 61) % 100) / 100.0f - 0.5f) * level.lot.size.y * 0.9f;
        GroundLooks::AddOilStain(gravel, {x, z}, 2.4f + 0.5f * static_cast<float>(i % 3), static_cast<uint32_t>(i + 1));
    }
    lot.AddComponent<MeshRenderer>(gravel).castShadows = false;

    for (size_t i = 0; i < level.walls.size(); ++i) {
        const LevelWall& wall = level.walls[i];
        GameObject& fence = Object(world, fmt::format("Wall{:02}", i), OnGround(wall.rect.center));
        Mesh look;
        // The object itself stands at ground height, so mesh and collider are both raised by half
        // the wall's height to rest on the ground.
        look.Add(shapes::Box({wall.rect.size.x, wall.height, wall.rect.size.y}, {0, wall.height * 0.5f, 0}, Rgb(0x8d9399)));
        // The cap is 0.05 larger both ways, so it overhangs by 0.025 on each side and its faces do
        // not coincide with the wall's. Centred on the wall's top edge, it rises 0.075 above the
        // collider.
        look.Add(shapes::Box({wall.rect.size.x + 0.05f, 0.15f, wall.rect.size.y + 0.05f}, {0, wall.height, 0}, Rgb(0xc0392b)));
        fence.AddComponent<MeshRenderer>(look);
        fence.AddComponent<Collider>(ColliderDef{.size = {wall.rect.size.x, wall.height, wall.rect.size.y},
                                                 .center = {0, wall.height * 0.5f, 0},
                                                 .navigationGeometry = true,
                                                 .filter = collision::kSceneryFilter});
    }
}

void BuildCars(World& world, const LevelFile& level) {
    // This parent stays at the origin without rotation, so a car's local position under it is also
    // its world position from the file.
    GameObject& parent = Object(world, "JunkCars", glm::vec3(0));
    parent.AddComponent<SetMapCars>();
    WreckLotFence& fence = parent.AddComponent<WreckLotFence>();
    fence.lotCenter = level.lot.center;
    fence.lotSize = level.lot.size;
    for (size_t i = 0; i < level.cars.size(); ++i) {
        const LevelCar& entry = level.cars[i];
        GameObject& car = Object(world, fmt::format("JunkCar{:02}", i), OnGround(entry.position), &parent.transform());
        car.tag = "Car";
        car.transform().SetLocalEulerAngles({0, entry.heading, 0});
        CarPicker& picker = car.AddComponent<CarPicker>();
        // True marks a car lying in the lot. The stack slots and the Junk/CarSmash template dress
        // the same kind of picker with this set to false.
        picker.isWrecklot = true;
        picker.carType = entry.type;
        picker.colorID = entry.color;
        picker.randomColor = entry.randomColor;
        picker.randomRotation = entry.randomRotation;
        picker.randomCarType = entry.randomCarType;
        DressCar(picker);
        // Each car carries two boxes around the same centre: this solid one, and a trigger that
        // reaches 0.2 further on every side. Their filters differ, so bumping into a car and
        // picking it up are detected separately.
        car.AddComponent<Collider>(ColliderDef{.size = kCarSize, .center = {0, kCarSize.y * 0.5f, 0}, .filter = collision::kCarBody});
        car.AddComponent<Collider>(ColliderDef{.size = kCarSize + glm::vec3(0.4f),
                                               .center = {0, kCarSize.y * 0.5f, 0},
                                               .isTrigger = true,
                                               .filter = collision::kCarPickup});
        // Set down on the ground: asleep until touched, not settling for seconds with the whole lot.
        car.AddComponent<RigidBody>(RigidBodyDef{.mass = kCarMass, .drag = 0.5f, .angularDrag = 0.6f, .startAsleep = true});
    }
}

// The machine's parts are placed in the root's local space, so the heading turns frame, magnet,
// rollers and pile together. They are created before MachineIman and MagnetArm, which take
// pointers to them.
void BuildMagnetMachine(World& world, const LevelFile& level) {
    const LevelMachine& placed = level.magnetMachine;
    GameObject& root = Object(world, "MachineIman", OnGround(placed.position));
    root.transform().SetLocalEulerAngles({0, placed.heading, 0});
    // MachineIman and MagnetArm both receive this one animator, so they work from the same
    // animation state.
    Animator& animator = root.AddComponent<Animator>();

    GameObject& frame = Object(world, "Frame", glm::vec3(0), &root.transform());
    frame.AddComponent<MeshRenderer>(MachineLooks::Frame());
    frame.AddComponent<Collider>(ColliderDef{.size = {7.0f, 6.5f, 6.0f}, .center = {0, 3.25f, 0.1f}, .navigationGeometry = true});

    GameObject& magnet = Object(world, "ContainerIman", MachineLooks::kMagnetHome, &root.transform());
    magnet.AddComponent<MeshRenderer>(MachineLooks::Magnet());
    // The hold point is a child of the magnet and travels with it, while the spawn and roller
    // points are fixed to the machine's root.
    GameObject& hold = Object(world, "HoldPoint", MachineLooks::kHoldPoint, &magnet.transform());
    GameObject& spawn = Object(world, "SpawnPoint", MachineLooks::kSpawnPoint, &root.transform());
    // Anything parented to this point inherits the half scale, and the same goes for the roller
    // point below.
    spawn.transform().SetLocalScale(glm::vec3(0.5f));
    GameObject& between = Object(world, "RollerPoint", MachineLooks::kRollerPoint, &root.transform());
    between.transform().SetLocalScale(glm::vec3(0.5f));

    // The two rollers mirror each other across x = 0 and share the roller point's z, so that point
    // lies midway between them.
    const glm::vec3 rollerLeft{-MachineLooks::kRollerHalfGap, MachineLooks::kRollerHeight, MachineLooks::kRollerPoint.z};
    const glm::vec3 rollerRight{MachineLooks::kRollerHalfGap, MachineLooks::kRollerHeight, MachineLooks::kRollerPoint.z};
    GameObject& bladesLeft = Object(world, "BladesLeft", rollerLeft, &root.transform());
    bladesLeft.AddComponent<MeshRenderer>(MachineLooks::Roller());
    GameObject& bladesRight = Object(world, "BladesRight", rollerRight, &root.transform());
    bladesRight.AddComponent<MeshRenderer>(MachineLooks::Roller());
    GameObject& sparksA = Object(world, "SparksA", rollerLeft + glm::vec3(0.4f, 0.6f, 1.2f), &root.transform());
    ParticleEffect& fxSparksA = sparksA.AddComponent<ParticleEffect>(MachineLooks::Sparks());
    GameObject& sparksB = Object(world, "SparksB", rollerRight + glm::vec3(-0.4f, 0.6f, 1.2f), &root.transform());
    ParticleEffect& fxSparksB = sparksB.AddComponent<ParticleEffect>(MachineLooks::Sparks());

    GameObject& pile = Object(world, "PileOfCars", {5.6f, 0, 0.5f}, &root.transform());
    for (int i = 0; i < 16; ++i) {
        // Four layers of four wrecks: the lowest bit of i picks the x side, the next bit the z
        // side. Higher layers draw inwards to form a heap. For i = 13 the layer is 3, x is 0.5 *
        // 0.4 = 0.2, z is -0.25 and the height is 1.35.
        const int layer = i / 4;
        const float x = (i % 2 ? 0.5f : -0.5f) * (1.0f - 0.2f * static_cast<float>(layer));
        const float z = ((i / 2) % 2 ? 1.0f : -1.0f) * (1.0f - 0.25f * static_cast<float>(layer));
        GameObject& wreck = Object(world, fmt::format("Pile{:02}", i), {x, 0.45f * static_cast<float>(layer), z}, &pile.transform());
        // Gives a repeatable heading from -20 to 19 degrees, so the heap looks dropped rather than
        // stacked. For i = 13, 611 % 40 is 11, which gives -9.
        wreck.transform().SetLocalEulerAngles({0, static_cast<float>((i * 47) % 40 - 20), 0});
        wreck.transform().SetLocalScale(glm::vec3(0.55f));
        wreck.AddComponent<MeshRenderer>(MachineLooks::PileCar(i));
    }

    GameObject& unlocked = Object(world, "Unlocked", {3.2f, 0.3f, 4.2f}, &root.transform());
    unlocked.AddComponent<MeshRenderer>(MachineLooks::UnlockedLamp(), Material{.unlit = true});
    GameObject& locked = Object(world, "Locked", {0, 7.2f, 1.3f}, &root.transform());
    locked.AddComponent<MeshRenderer>(MachineLooks::Padlock());
    // The machine starts out showing its lamp with the padlock hidden. Both objects are handed to
    // MachineIman below.
    locked.SetActive(false);

    Image* background = nullptr;
    // WorldLabel hands the background image back through the pointer, so this call has to come
    // before bgRectangleUI is set.
    Label& label = WorldLabel(world, root, "Status", {0, 8.6f, 1.3f}, {420, 220}, &background, LabelStance::FacesCameraOnScreen);

    MachineIman& machine = root.AddComponent<MachineIman>();
    machine.carSmash = "Junk/CarSmash";
    machine.containerIman = &magnet;
    machine.fxSparksA = &fxSparksA;
    machine.fxSparksB = &fxSparksB;
    // Index 0 is the spawn point, 1 the magnet's hold point and 2 the roller point. The entries
    // carry no role of their own, so keep this order.
    machine.vehiclePositions = {Ref<GameObject>(&spawn), Ref<GameObject>(&hold), Ref<GameObject>(&between)};
    machine.animator = &animator;
    machine.bladesLeft = &bladesLeft;
    machine.bladesRight = &bladesRight;
    machine.pileOfCars = &pile;
    machine.UnlockedObject = &unlocked;
    machine.LockedObject = &locked;
    machine.bgRectangleUI = background;
    machine.textUI = &label;

    MagnetArm& arm = root.AddComponent<MagnetArm>();
    arm.animator = &animator;
    arm.magnet = &magnet;
    arm.home = MachineLooks::kMagnetHome;
    // This is the magnet's position, not the hold point's. The hold point hangs at kHoldPoint.y
    // relative to the magnet, so subtracting that height makes it cancel out: with the magnet
    // down, the hold point ends up 1.9 above the spawn point, whatever kHoldPoint.y is.
    arm.down = MachineLooks::kSpawnPoint + glm::vec3(0, 1.9f - MachineLooks::kHoldPoint.y, 0);
    arm.overRollers = MachineLooks::kMagnetOverRollers;

    // The unloading zone in front of the machine.
    const LevelRect& zoneRect = placed.zone;
    // The zone is not a child of the machine: its rectangle comes from the file in world axes, so
    // the machine's heading neither turns nor moves it. Its height of 0.03 keeps it above the
    // lot's surface at 0.01.
    GameObject& zone = Object(world, "UnloadZoneIman", OnGround(zoneRect.center, 0.03f));
    Mesh zoneLook = Mesh::Plane(zoneRect.size, Rgb(0xf2b32e));
    // The dark inner panel is 0.8 smaller each way, leaving a yellow border 0.4 wide: a zone 6
    // wide gets a panel of 5.2. Its top is 0.02 above the zone's plane, so the text at 0.03 stays
    // visible over it.
    zoneLook.Add(shapes::Box({zoneRect.size.x - 0.8f, 0.02f, zoneRect.size.y - 0.8f}, {0, 0.01f, 0}, Rgb(0x3a3d42)));
    zone.AddComponent<MeshRenderer>(zoneLook, Material{.unlit = true}).castShadows = false;
    zone.AddComponent<Collider>(ColliderDef{.size = {zoneRect.size.x, 3.0f, zoneRect.size.y},
                                            .center = {0, 1.5f, 0},
                                            .isTrigger = true,
                                            .filter = collision::kPlayerZone});
    Image* zoneBackground = nullptr;
    Label& zoneText = WorldLabel(world, zone, "Text", {0, 0.03f, 0}, {360, 110}, &zoneBackground, LabelStance::PaintedOnGround);
    zoneText.SetText("UNLOAD");
    // Fully transparent, so just the lettering shows on the painted zone.
    zoneBackground->color = {0, 0, 0, 0};
    zone.AddComponent<TriggerMachineIman>().textUI = &zoneText;
}

void BuildJoystick(World& world, Camera& camera) {
    RectTransform& canvasRect = RectTransform::Create(world, "CanvasJoystick");
    Canvas& canvas = canvasRect.gameObject().AddComponent<Canvas>();
    // The base sits at the camera's screen-to-world point of the touch at depth 5, so the canvas
    // lies on that plane.
    canvas.renderMode = Canvas::RenderMode::Camera;
    canvas.keepSignsClear = false;  // the ring comes and goes under the finger: signs stay put
    canvas.planeDistance = 5.0f;
    canvas.worldCamera = camera;
    RectTransform& area = RectTransform::Create(world, "TouchArea", &canvasRect);
    area.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // An invisible image that covers the whole canvas. It exists to be hit by touches, so removing
    // it because it draws nothing would leave the area without a target.
    Image& catcher = area.gameObject().AddComponent<Image>();
    catcher.color = {0, 0, 0, 0};

    RectTransform& container = RectTransform::Create(world, "ContainerJoystick", &area);
    container.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    CanvasGroup& group = container.gameObject().AddComponent<CanvasGroup>();
    // The ring and knob appear under the finger. With raycasts let through here, and switched off
    // on both images, touches reach the area behind them.
    group.blocksRaycasts = false;
    RectTransform& base = RectTransform::Create(world, "Joystick", &container);
    base.SetSizeDelta({220, 220});
    // The knob reaches 0.75 x the base's width from its centre, so the ring drawn around it is
    // that reach plus the knob's own half.
    RectTransform& ring = RectTransform::Create(world, "Ring", &base);
    // Works out to 450 across: a radius of 165 for the knob's reach plus 60 for half the knob.
    // Change it together with the base size, the knob size or the reach.
    ring.SetSizeDelta(glm::vec2(2 * 0.75f * 220 + 120));
    Image& ringImage = ring.gameObject().AddComponent<Image>();
    ringImage.sprite = "Ring";
    ringImage.color = {1, 1, 1, 0.8f};
    ringImage.raycastTarget = false;
    RectTransform& knob = RectTransform::Create(world, "Pad", &base);
    knob.SetSizeDelta({120, 120});
    Image& knobImage = knob.gameObject().AddComponent<Image>();
    knobImage.sprite = "Knob";
    knobImage.color = {1, 1, 1, 0.95f};
    knobImage.raycastTarget = false;

    // The component sits on the same object as the touch-catching image, and moves the drawn parts
    // through these pointers.
    Joystick& joystick = area.gameObject().AddComponent<Joystick>();
    joystick.joystick = &base;
    joystick.pad = &knob;
    joystick.containerJoystick = &group;
}

// The framings, for a portrait screen: the player low in the frame with the lot ahead of them.
struct Framing {
    const char* name;
    glm::vec3 offset;      // from the player, in world axes
    glm::vec3 lookOffset;  // added to the player's position
    float fieldOfView;
};

// Creates the camera where following would place it for a player at the start, so it need not
// travel there when the level opens. The framing may be a temporary, since its values are copied
// out before the call returns.
VirtualCamera& Framed(World& world, glm::vec3 playerStart, const Framing& framing) {
    GameObject& object = Object(world, framing.name, playerStart + framing.offset);
    VirtualCamera& camera = object.AddComponent<VirtualCamera>();
    camera.followOffset = framing.offset;
    camera.lookAtOffset = framing.lookOffset;
    camera.followDamping = 0.25f;
    camera.fieldOfView = framing.fieldOfView;
    // These cameras and the opening one all start at the same priority, so the build itself
    // prefers none. CamManager holds the pointers to them.
    camera.priority = 0;
    return camera;
}

// A fixed view over the start, the pads and the machines, live for the level's first seconds.
VirtualCamera& OpeningCamera(World& world, const LevelFile& level) {
    // The pose is computed once from the layout. No follow or look offset is set on this camera,
    // unlike the ones made by Framed.
    const OpeningView view = OpeningView::Frame(level);
    GameObject& object = Object(world, "CamOpening", view.position);
    object.transform().LookAt(view.lookAt);
    VirtualCamera& camera = object.AddComponent<VirtualCamera>();
    camera.fieldOfView = view.fieldOfView;
    camera.priority = 0;
    return camera;
}

Camera& BuildCameras(World& world, const LevelFile& level) {
    // The main camera starts at the same offset and field of view as CamWrecklot, so the opening
    // picture is already close to the lot framing.
    GameObject& main = Object(world, "Main Camera", level.playerStart + level.cameraOffset);
    main.tag = "MainCamera";
    Camera& camera = main.AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    main.AddComponent<CameraBrain>().blendTime = 0.8f;
    main.transform().LookAt(level.playerStart);

    // The lot camera is the level's own framing; the vehicle cameras rise and draw back so a
    // growing stack stays whole on screen, the far one for stacks past 30; the upgrade camera
    // comes down close so a pad and its panel read together.
    const glm::vec3 lot = level.cameraOffset;
    CamManager& manager = main.AddComponent<CamManager>();
    // Multiplying the offset keeps its direction from the player and changes just the distance.
    // With a level offset of {0, 20, -12}, the vehicle camera sits at {0, 23, -13.8}, the far one
    // at {0, 31, -18.6} and the upgrade one at {0, 15, -9}.
    manager.camWrecklot = &Framed(world, level.playerStart, {"CamWrecklot", lot, {0, 1.0f, 4.0f}, 50.0f});
    manager.camVehicle = &Framed(world, level.playerStart, {"CamVehicle", lot * 1.15f, {0, 1.5f, 4.0f}, 52.0f});
    manager.camVehicleFar = &Framed(world, level.playerStart, {"CamVehicleFar", lot * 1.55f, {0, 3.0f, 5.0f}, 55.0f});
    // The one followed framing that ignores the level's cameraOffset: it stays 60 up and 34 back
    // in every level.
    manager.camCreative = &Framed(world, level.playerStart, {"CamCreative", {0, 60, -34}, {0, 0, 10}, 55.0f});
    manager.camUpgrade = &Framed(world, level.playerStart, {"CamUpgrade", lot * 0.75f, {0, 0.5f, 2.5f}, 48.0f});
    manager.camOpening = &OpeningCamera(world, level);

    GameObject& area = Object(world, "AreaIsWrecklot", OnGround(level.lot.center));
    // Covers the lot's exact rectangle from the ground up to height 4, and uses the same player
    // filter as the unloading zone.
    area.AddComponent<Collider>(ColliderDef{.size = {level.lot.size.x, 4.0f, level.lot.size.y},
                                            .center = {0, 2.0f, 0},
                                            .isTrigger = true,
                                            .filter = collision::kPlayerZone});
    area.AddComponent<AreaIsWrecklot>();

    GameObject& sun = Object(world, "Sun", {0, 30, 0});
    sun.transform().SetEulerAngles({55, -35, 0});
    sun.AddComponent<Light>();
    return camera;
}

// The arrow lies flat just ahead of the player's feet, pointing along the guide's forward.
void BuildGuideArrow(World& world, const LevelGuide& guide) {
    // Makes an empty marker object on the ground at a plan position, so the guide can aim at
    // objects rather than raw coordinates.
    auto target = [&world](const char* name, glm::vec2 plan) { return Ref<GameObject>(&Object(world, name, OnGround(plan))); };
    GameObject& root = Object(world, "GuideArrow", glm::vec3(0));
    // The arrow is offset 4 ahead of its root, so turning the root swings it around that point
    // instead of spinning it in place.
    GameObject& arrow = Object(world, "Arrow", {0, 0.35f, 4.0f}, &root.transform());
    Mesh look;
    look.Add(shapes::Box({0.45f, 0.15f, 1.8f}, {0, 0, -0.3f}, Rgb(0xffd23f)));
    // The head: two bars meeting at the tip, a chevron pointing along +Z.
    for (float side : {-1.0f, 1.0f}) {
        // Each bar is 1.5 long and turned 45 degrees, so its ends lie 0.53 from its centre in both
        // x and z. From x = 0.53, z = 0.67 the front end lands at x = 0, z = 1.2, where the
        // mirrored bar meets it. A new length needs new centre offsets, or the tip opens up.
        MeshShape bar = shapes::Box({0.45f, 0.15f, 1.5f}, {0.53f * side, 0, 0.67f}, Rgb(0xffd23f));
        bar.rotation = AngleAxis(-45.0f * side, {0, 1, 0});
        look.Add(bar);
    }
    arrow.AddComponent<MeshRenderer>(look, Material{.unlit = true}).castShadows = false;
    GuideArrow& guideArrow = root.AddComponent<GuideArrow>();
    guideArrow.arrow = &arrow;
    guideArrow.targetVehicle = target("GuideVehicle", guide.vehicle);
    guideArrow.targetJunkarea = target("GuideJunkarea", guide.junkarea);
    guideArrow.targetDispatch = target("GuideDispatch", guide.dispatch);
    guideArrow.targetUpgrade = target("GuideUpgrade", guide.upgrade);
    guideArrow.dispatchMachine = guide.dispatchMachine;
}

}  // namespace

// The folder is fixed at compile time by the macro.
std::filesystem::path LevelFolder() { return std::filesystem::path(WRECKLOT_ASSETS_DIR) / "levels"; }

void BuildLevelScene(World& world, const LevelFile& level) {
    Camera& camera = BuildCameras(world, level);
    BuildGround(world, level);
    BuildCars(world, level);
    BuildMagnetMachine(world, level);
    // The smasher, destroyer, guide and upgrades pad are optional in a level file; when one is
    // absent, nothing is built for it.
    if (level.smasher) BuildSmasher(world, *level.smasher);
    if (level.destroyer) BuildDestroyer(world, *level.destroyer);
    BuildHiringSpots(world, level);
    BuildJoystick(world, camera);
    BuildLevelEnd(world, level);
    GameObject& controllerObject = world.CreateObject("GameController");
    GameController& controller = controllerObject.AddComponent<GameController>();
    // Template paths are plain strings matched by name. This one must stay equal to the path given
    // to RegisterEffect in RegisterLevelTemplates.
    controller.CashGroup = "FX/fxCashGroup";
    controller.UICanvasUpgrades = kCanvasUpgradesTemplate;
    controller.UIMachineCrusher = kMachineCrusherTemplate;
    controller.UIMachineShatter = kMachineShatterTemplate;
    controller.UIChooserForkLift = kChooserForkLiftTemplate;
    controller.UIChooserBigForkLift = kChooserBigForkLiftTemplate;
    controller.UIChooserShrederer = kChooserShredererTemplate;
    // The tasks are in place on the controller before LevelTasks is added, so they are already
    // there when that component starts.
    controller.levelTasks = level.tasks;
    controllerObject.AddComponent<LevelTasks>();
    controller.UIPopupIman = kPopupImanTemplate;
    world.Instantiate(kGameProgressTemplate);
    world.Instantiate(kTutorialTemplate);
    if (level.guide) BuildGuideArrow(world, *level.guide);
    // glm::quat takes w first, so 1, 0, 0, 0 means no rotation.
    if (level.upgradesPad) world.Instantiate(kUpgradesPadTemplate, OnGround(*level.upgradesPad), glm::quat(1, 0, 0, 0));
}

LevelFile RegisterFileLevel(World& world, const std::string& name, const std::filesystem::path& folder, LevelShelf* shelf) {
    std::string error;
    std::optional<LevelFile> level = LevelShelf::Read(shelf, folder / (name + ".json"), error);
    if (!level) throw LevelFileError(error);
    // Catches a file that was copied or renamed without updating its scene field. Both checks come
    // before any registration, so a rejected file leaves neither templates nor a scene behind.
    if (level->scene != name) {
        throw LevelFileError(fmt::format("{}: scene: the file is for '{}', not '{}'", (folder / (name + ".json")).string(), level->scene, name));
    }
    RegisterLevelTemplates(world, *level);
    // The builder keeps its own copy of the layout, so the scene can be built again and again
    // without rereading the file, even after the caller drops the returned one.
    world.scenes().Register(name, [layout = *level](World& w) { BuildLevelScene(w, layout); });
    // The move must come after the capture above has made its copy, or the scene would be built
    // from an emptied layout. It is written out because *level is not a local variable that return
    // would move by itself.
    return std::move(*level);
}

}  // namespace wl
