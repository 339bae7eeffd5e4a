/*
 * Builds a playable bonus yard from a checked level file, in either a forklift or a bulldozer
 * form. Registration reads each file and stores a copy of its layout in the scene's builder, which
 * runs when the scene is loaded. The builder makes the cameras first, then the ground and the
 * wrecks, then the player, who needs the cameras, and then the joystick, which needs the player.
 * Pads, arrows, controllers and the run's own machines and bars come last. The pieces are tied
 * together by plain pointers between objects of the same scene, and the file's bonus section must
 * be present throughout.
 */
#include "content/bonus/BonusScene.h"

#include "bonus/BonusAnimateArrow.h"
#include "bonus/BonusBulldozer.h"
#include "bonus/BonusCarPicker.h"
#include "bonus/BonusFakeUnlock.h"
#include "bonus/BonusGameController.h"
#include "bonus/BonusJoystick.h"
#include "bonus/BonusPlayerController.h"
#include "bonus/BonusSetMapCars.h"
#include "bonus/BonusTruckForkLift.h"
#include "content/bonus/BonusBuild.h"
#include "content/level/CollisionGroups.h"
#include "content/level/LevelScene.h"
#include "content/level/LevelTemplates.h"
#include "content/looks/CharacterPose.h"
#include "content/looks/Shapes.h"
#include "content/looks/VehicleLooks.h"
#include "core/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/World.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/Character.h"

#include <fmt/format.h>

namespace wl {
namespace {

using bonusbuild::Object;
using bonusbuild::OnGround;
using shapes::Rgb;

constexpr float kCarMass = 120.0f;  // light enough for the bulldozer to shove about, heavy enough to stay down
// Some 33 times the mass of one wreck.
constexpr float kBulldozerMass = 4000.0f;
constexpr float kFenceMargin =
    1.5f;  // solid ground beyond the lot's edge, under the fence  // and heavy enough not to be stopped by a pile

void BuildGround(World& world, const LevelFile& level) {
    // Only the yard and its fence stand on solid ground; the grass around is a picture. A wreck
    // knocked over the fence falls away below the world and leaves the count, so the yard can
    // still be cleared.
    GameObject& grass = Object(world, "Grass", OnGround(level.ground.center, -0.05f));
    grass.AddComponent<MeshRenderer>(Mesh::Plane(level.ground.size, Rgb(0x6f8454))).castShadows = false;
    // The margin is added on both sides: a lot 40 units wide gets 43 units of solid ground.
    const glm::vec2 yard = level.lot.size + glm::vec2(2.0f * kFenceMargin);
    GameObject& ground = Object(world, "Ground", OnGround(level.lot.center));
    // The box is 1 unit thick and centred half a unit down, which puts its top at exactly height
    // 0, where the cars and the player are placed.
    ground.AddComponent<Collider>(
        ColliderDef{.size = {yard.x, 1.0f, yard.y}, .center = {0, -0.5f, 0}, .navigationGeometry = true, .filter = collision::kSceneryFilter});
    // Agents walk in the yard only, so its navmesh stays the yard's size should the grass ever turn solid.
    if (Navigation* navigation = Navigation::Of(world)) navigation->SetWalkableArea(level.lot.center, yard);
    // The bonus yard is paved: a lighter concrete with painted lanes tells it from the lots.
    GameObject& lot = Object(world, "Lot", OnGround(level.lot.center, 0.01f));
    Mesh concrete = Mesh::Plane(level.lot.size, Rgb(0xb5b0a2));
    // Five stripes cut the lot's depth into six equal lanes. On a lot 60 deep they lie at z -20,
    // -10, 0, 10 and 20.
    for (int i = 1; i < 6; ++i) {
        const float z = (static_cast<float>(i) / 6.0f - 0.5f) * level.lot.size.y;
        concrete.Add(shapes::Box({level.lot.size.x * 0.92f, 0.01f, 0.3f}, {0, 0.005f, z}, Rgb(0xe8c547)));
    }
    lot.AddComponent<MeshRenderer>(concrete).castShadows = false;
    for (size_t i = 0; i < level.walls.size(); ++i) {
        const LevelWall& wall = level.walls[i];
        GameObject& fence = Object(world, fmt::format("Wall{:02}", i), OnGround(wall.rect.center));
        Mesh look;
        look.Add(
            shapes::Box({wall.rect.size.x, wall.height, wall.rect.size.y}, {0, wall.height * 0.5f, 0}, Rgb(0x2f6db3)));
        // The coping is slightly wider than the wall so that their sides don't coincide. It is
        // only drawn: the collider below ends at the wall's own height.
        look.Add(shapes::Box({wall.rect.size.x + 0.05f, 0.15f, wall.rect.size.y + 0.05f}, {0, wall.height, 0},
                             Rgb(0xf2f2f2)));
        fence.AddComponent<MeshRenderer>(look);
        fence.AddComponent<Collider>(ColliderDef{.size = {wall.rect.size.x, wall.height, wall.rect.size.y},
                                                 .center = {0, wall.height * 0.5f, 0},
                                                 .navigationGeometry = true,
                                                 .filter = collision::kSceneryFilter});
    }
}

void DressBonusCar(BonusCarPicker& picker) {
    // Effects are given by template name, not as objects, so nothing is created for them here.
    picker.fxSmokePoof = "FX/fxSmokePoof";
    picker.fxExplosionLow = "FX/fxExplosionLow";
    picker.fxExplosionMid = "FX/fxExplosionMid";
    picker.fxExplosionHeavy = "FX/fxExplosionHeavy";
}

void BuildCars(World& world, const LevelFile& level) {
    // The parent stays at the origin without rotation, so each car's local position is also its
    // world position.
    GameObject& parent = Object(world, "JunkCars", glm::vec3(0));
    for (size_t i = 0; i < level.cars.size(); ++i) {
        const LevelCar& entry = level.cars[i];
        GameObject& car = Object(world, fmt::format("JunkCar{:02}", i), OnGround(entry.position), &parent.transform());
        car.tag = "Car";
        car.transform().SetLocalEulerAngles({0, entry.heading, 0});
        BonusCarPicker& picker = car.AddComponent<BonusCarPicker>();
        picker.isWrecklot = true;
        picker.carType = entry.type;
        picker.colorID = entry.color;
        // The random flags are only passed on; the type, colour and heading from the file are set
        // in any case.
        picker.randomColor = entry.randomColor;
        picker.randomRotation = entry.randomRotation;
        picker.randomCarType = entry.randomCarType;
        DressBonusCar(picker);
        // Each wreck has two boxes with different filters. This solid one is raised by half its
        // height so that the car's origin is at ground level.
        car.AddComponent<Collider>(ColliderDef{.size = kCarSize, .center = {0, kCarSize.y * 0.5f, 0}, .filter = collision::kCarBody});
        // The pickup volume is 0.4 larger in each dimension, so it reaches 0.2 beyond the solid
        // body on every side and can be entered before the bodies touch.
        car.AddComponent<Collider>(ColliderDef{.size = kCarSize + glm::vec3(0.4f),
                                               .center = {0, kCarSize.y * 0.5f, 0},
                                               .isTrigger = true,
                                               .filter = collision::kCarPickup});
        // Set down on the ground: asleep until touched, not settling for seconds with the whole lot.
        car.AddComponent<RigidBody>(RigidBodyDef{.mass = kCarMass, .drag = 0.5f, .angularDrag = 0.6f, .startAsleep = true});
    }
    // Made after its children, so it lists them at its creation.
    parent.AddComponent<BonusSetMapCars>();
}

// The forklift: one body per capacity step, each with its forks' "Stacker" collider, and the
// three stack containers.
void BuildForkLift(World& world, GameObject& truck, BonusTruckForkLift& forkLift) {
    // There are 21 bodies, for steps 0 to 20 inclusive. They are added in order, so an index in
    // the list is the step itself, and only step 0 starts switched on.
    for (int step = 0; step <= 20; ++step) {
        GameObject& body = Object(world, fmt::format("ForkLift{:02}", step), glm::vec3(0), &truck.transform());
        body.AddComponent<MeshRenderer>(VehicleLooks::ForkLift(step));
        // The fork is a child of its body, so its collider comes and goes with the body that is
        // shown.
        GameObject& fork =
            Object(world, "Fork", VehicleLooks::ForkCenter(step) + glm::vec3(0, 0.55f, 0.1f), &body.transform());
        fork.tag = "Stacker";
        const glm::vec3 size = VehicleLooks::ForkSize(step);
        // The box is 0.3 wider than the fork on each side and 0.2 longer at each end. With the
        // centre raised by 0.55 it spans from 0.1 below the fork's centre to 1.2 above it.
        fork.AddComponent<Collider>(ColliderDef{.size = {size.x + 0.6f, 1.3f, size.z + 0.4f}});
        body.SetActive(step == 0);
        forkLift.listTruckVariation.emplace_back(&body);
    }
    // The containers hold 15 slots in one column, 50 in two and 75 in three. Their bases are taken
    // from steps 0, 11 and 16, so a change to the forklift's look at those steps moves the stacks
    // as well.
    GameObject& first = bonusbuild::StackSlots(world, truck.transform(), "StackContainer", VehicleLooks::StackBase(0),
                                               15, 15, kStackCarScale);
    GameObject& second = bonusbuild::StackSlots(world, truck.transform(), "StackContainerLvl2",
                                                VehicleLooks::StackBase(11), 50, 25, kStackCarScale);
    GameObject& third = bonusbuild::StackSlots(world, truck.transform(), "StackContainerLvl3",
                                               VehicleLooks::StackBase(16), 75, 25, kStackCarScale);
    second.SetActive(false);
    third.SetActive(false);
    forkLift.stackContainer = &first;
    forkLift.stackContainerLvl2 = &second;
    forkLift.stackContainerLvl3 = &third;
}

// The two follow views, passed from BuildCameras to BuildPlayer. The scene owns them; these are
// only references to them.
struct Cameras {
    VirtualCamera* near = nullptr;
    VirtualCamera* far = nullptr;
};

Cameras BuildCameras(World& world, const LevelFile& level) {
    // The main camera starts at the same spot as the near view, so there is no jump in position
    // when that view takes over.
    GameObject& main = Object(world, "Main Camera", level.playerStart + level.cameraOffset);
    main.tag = "MainCamera";
    Camera& camera = main.AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    main.AddComponent<CameraBrain>();
    main.transform().LookAt(level.playerStart);
    Cameras cameras;
    // The far view uses the same direction from 1.45 times the distance: an offset of (0, 20, -10)
    // becomes (0, 29, -14.5). Neither view has a target yet, because the player does not exist at
    // this point; BuildPlayer sets both.
    for (bool far : {false, true}) {
        GameObject& rig = Object(world, far ? "CamVehicleFar" : "CamPlayer", level.playerStart + level.cameraOffset);
        VirtualCamera& view = rig.AddComponent<VirtualCamera>();
        view.followOffset = far ? level.cameraOffset * 1.45f : level.cameraOffset;
        view.lookAtOffset = {0, 1.0f, 4.0f};
        view.followDamping = 0.25f;
        view.fieldOfView = 50.0f;
        // The near view starts with the higher priority.
        view.priority = far ? 0 : 30;
        (far ? cameras.far : cameras.near) = &view;
    }
    GameObject& sun = Object(world, "Sun", {0, 30, 0});
    sun.transform().SetEulerAngles({55, -35, 0});
    sun.AddComponent<Light>();
    return cameras;
}

// Returns the part that turns (the joystick's playerContainer); `rootOut` receives the player.
GameObject& BuildPlayer(World& world, const LevelFile& level, const Cameras& cameras, GameObject** rootOut) {
    // The bonus section is read without a test. RegisterBonusScenes refuses a file that lacks one,
    // and any other caller has to make sure of it too.
    const bool bulldozerRun = level.bonus->kind == LevelBonus::Kind::Bulldozer;
    GameObject& root = Object(world, "Player", level.playerStart);
    root.tag = "MainCharacter";
    *rootOut = &root;
    if (bulldozerRun) {
        // A body the bulldozer's blade pushes the wrecks with; it stays upright.
        root.AddComponent<Collider>(ColliderDef{.size = {3.4f, 2.0f, 3.4f}, .center = {0, 1.0f, 0}, .filter = collision::kPlayerFilter});
        root.AddComponent<RigidBody>(
            RigidBodyDef{.mass = kBulldozerMass, .freezeRotation = true, .drag = 0.9f, .angularDrag = 1.0f});
    } else {
        // The player gets either this controller or the rigid body above, not both. BuildJoystick
        // relies on that when it looks for each of them.
        root.AddComponent<CharacterController>(
            CharacterControllerDef{.radius = 0.6f, .height = 2.0f, .center = {0, 1.0f, 0}, .filter = collision::kPlayerFilter});
    }
    AudioSource& engine = root.AddComponent<AudioSource>();
    // Without an audio system the source stays in place but has no clip.
    if (Audio::Current()) engine.clip = Audio::Load(SoundSynth::kEngineLoop);
    engine.loop = true;
    engine.volume = 0.35f;

    // The part that turns to face the way the player goes.
    GameObject& container = Object(world, "Container", glm::vec3(0), &root.transform());
    GameObject& characterObject = Object(world, "Character", glm::vec3(0), &container.transform());
    Animator& animator = characterObject.AddComponent<Animator>();
    Character& character = characterObject.AddComponent<Character>();
    character.animator = &animator;
    GameObject& model = Object(world, "Model", glm::vec3(0), &characterObject.transform());
    model.AddComponent<MeshRenderer>(VehicleLooks::Character());
    CharacterPose& pose = characterObject.AddComponent<CharacterPose>();
    pose.animator = &animator;
    pose.model = &model;

    GameObject& truck = Object(world, "ForkLift", glm::vec3(0), &container.transform());
    GameObject& bulldozer = Object(world, "Bulldozer", glm::vec3(0), &container.transform());
    bulldozer.AddComponent<MeshRenderer>(bonusbuild::BulldozerLook());
    // Both vehicles are made for either run and start hidden, so the player component has two
    // valid pointers. In a bulldozer run the truck is an empty object without bodies or stacks.
    truck.SetActive(false);
    bulldozer.SetActive(false);
    if (bulldozerRun) {
        root.AddComponent<BonusBulldozer>();
    } else {
        BonusTruckForkLift& forkLift = root.AddComponent<BonusTruckForkLift>();
        BuildForkLift(world, truck, forkLift);
        forkLift.camVehicle = cameras.near;
        forkLift.camVehicleFar = cameras.far;
    }
    BonusPlayerController& player = root.AddComponent<BonusPlayerController>();
    player.character = &character;
    player.truck = &truck;
    player.bulldozer = &bulldozer;
    // This completes the views made earlier. They track the root, which moves but is not the part
    // that turns.
    for (VirtualCamera* view : {cameras.near, cameras.far}) {
        view->follow = &root;
        view->lookAt = &root;
    }
    return container;
}

void BuildJoystick(World& world, GameObject& player, GameObject& playerContainer) {
    RectTransform& canvasRect = RectTransform::Create(world, "CanvasJoystick");
    Canvas& canvas = canvasRect.gameObject().AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::Camera;
    canvas.keepSignsClear = false;  // the ring comes and goes under the finger: signs stay put
    canvas.planeDistance = 5.0f;
    // The main camera is looked up at each call, not captured, so the conversion keeps working if
    // another one takes its place. With no camera the point is returned unchanged.
    canvas.screenToWorld = [](glm::vec3 screen) {
        Camera* view = Camera::main();
        return view ? view->ScreenToWorldPoint(screen) : screen;
    };
    RectTransform& area = RectTransform::Create(world, "TouchArea", &canvasRect);
    area.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Fully transparent, yet still a target for touches: this is the surface that catches the
    // finger anywhere on the screen.
    area.gameObject().AddComponent<Image>().color = {0, 0, 0, 0};
    RectTransform& holder = RectTransform::Create(world, "ContainerJoystick", &area);
    holder.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    CanvasGroup& group = holder.gameObject().AddComponent<CanvasGroup>();
    // Keeps the ring and the pad, which lie over the touch area, from taking its touches.
    group.blocksRaycasts = false;
    RectTransform& base = RectTransform::Create(world, "Joystick", &holder);
    base.SetSizeDelta({220, 220});
    RectTransform& ring = RectTransform::Create(world, "Ring", &base);
    // This comes to 450 units. A 120-unit pad moved 165 (0.75 x 220) from the centre has its far
    // edge at 165 + 60 = 225, exactly the ring's radius.
    ring.SetSizeDelta(glm::vec2(2 * 0.75f * 220 + 120));
    Image& ringImage = ring.gameObject().AddComponent<Image>();
    ringImage.sprite = "Ring";
    ringImage.color = {1, 1, 1, 0.8f};
    ringImage.raycastTarget = false;
    RectTransform& knob = RectTransform::Create(world, "Pad", &base);
    knob.SetSizeDelta({120, 120});
    Image& knobImage = knob.gameObject().AddComponent<Image>();
    knobImage.sprite = "Knob";
    knobImage.raycastTarget = false;

    BonusJoystick& joystick = area.gameObject().AddComponent<BonusJoystick>();
    joystick.joystick = &base;
    joystick.pad = &knob;
    joystick.containerJoystick = &group;
    joystick.playerContainer = &playerContainer;
    // One of these two is null, depending on the run: the forklift's player has the controller,
    // the bulldozer's has the body.
    joystick.controller = player.GetComponent<CharacterController>();
    joystick.rb = player.GetComponent<RigidBody>();
}

// A picture lying flat on the ground over `parent` (a small world-space canvas).
GameObject& FlatPicture(World& world, GameObject& parent, const char* name, float height, glm::vec2 size,
                        const char* sprite, glm::vec4 color) {
    GameObject& holder = Object(world, name, {0, height, 0}, &parent.transform());
    // A quarter turn about x lays the upright canvas flat. With the scale below, 100 canvas units
    // make one world unit, so a size of 420 covers 4.2.
    holder.transform().SetLocalEulerAngles({90, 0, 0});
    holder.transform().SetLocalScale(glm::vec3(0.01f));
    holder.AddComponent<Canvas>().renderMode = Canvas::RenderMode::World;
    RectTransform::Of(holder).SetSizeDelta(size);
    RectTransform& picture = RectTransform::Create(world, "Picture", &RectTransform::Of(holder));
    picture.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image& image = picture.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    return holder;
}

// A pad whose price runs down while the player stands on it; it reveals a pile of cash bags.
void BuildUnlockPad(World& world, const LevelUnlockPad& entry, int index) {
    GameObject& pad = Object(world, fmt::format("FakeUnlock{:02}", index), OnGround(entry.position, 0.03f));
    pad.AddComponent<Collider>(ColliderDef{.size = {4, 2, 4}, .center = {0, 1, 0}, .isTrigger = true});
    // The green square lies 0.02 above the white one and is 0.4 smaller, so a white rim 0.2 wide
    // stays visible around it even when it is full.
    GameObject& white = FlatPicture(world, pad, "BgWhite", 0.03f, {420, 420}, "Rounded", {0.95f, 0.95f, 0.95f, 1.0f});
    GameObject& green = FlatPicture(world, pad, "BgGreen", 0.05f, {380, 380}, "Rounded", {0.27f, 0.78f, 0.45f, 1.0f});
    // The image sits on the child that FlatPicture makes, not on the holder, hence the search
    // through the children. FlatPicture adds one on every call, so the result can be dereferenced.
    Image& fill = *green.GetComponentInChildren<Image>();
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Radial360;
    fill.fillOrigin = 2;
    fill.SetFillAmount(0.0f);
    Label& cost = bonusbuild::WorldLabel(world, pad, "Cost", {0, 0.6f, 0}, {300, 120});
    GameObject& preview = Object(world, "Preview", {0, 0.05f, 0}, &pad.transform());
    preview.AddComponent<MeshRenderer>(Mesh::Box({1.6f, 0.8f, 1.6f}, Rgb(0x9aa0a6)));
    GameObject& item = Object(world, "Item", {0, 0.05f, 0}, &pad.transform());
    Mesh bags;
    // Three bags at the bottom and two on top, set alternately forward and back. Bag 4 lands at x
    // 0, height 1.1, z -0.3.
    for (int i = 0; i < 5; ++i)
        bags.Add(shapes::Rounded({0.7f, 0.8f, 0.7f}, {(i % 3 - 1) * 0.8f, 0.4f + (i / 3) * 0.7f, (i % 2) * 0.6f - 0.3f},
                                 Rgb(0x3fae49), 0.25f));
    item.AddComponent<MeshRenderer>(bags);
    GameObject& burst = Object(world, "Particle", {0, 1, 0}, &pad.transform());
    // Switched off before the effect goes in under it, so the effect does not play until the burst
    // is switched on. If the template is not registered the burst is just an empty object, and the
    // pointer to it is still valid.
    burst.SetActive(false);
    if (world.templates().Has("FX/fxUpgrade")) world.Instantiate("FX/fxUpgrade", burst.transform());

    BonusFakeUnlock& unlock = pad.AddComponent<BonusFakeUnlock>();
    unlock.currentCost = entry.cost;
    unlock.particle = &burst;
    unlock.bgWhite = &white;
    unlock.bgGreen = &green;
    unlock.textCost = &cost;
    unlock.itemToUnlock = &item;
    unlock.itemPreview = &preview;
}

// A pointer bobbing over a place. BonusAnimateArrow swings its icon 35 units along local z, as
// for an arrow on a small-scaled canvas: the holder is scaled down and turned so that its z
// points up, and the look under the icon undoes both.
void BuildArrow(World& world, glm::vec2 at, int index) {
    constexpr float kHolderScale = 0.02f;  // a 35-unit swing bobs 0.7 world units
    GameObject& arrow = Object(world, fmt::format("Arrow{:02}", index), OnGround(at, 4.5f));
    arrow.transform().SetLocalEulerAngles({-90, 0, 0});
    arrow.transform().SetLocalScale(glm::vec3(kHolderScale));
    GameObject& icon = Object(world, "Icon", glm::vec3(0), &arrow.transform());
    GameObject& look = Object(world, "Look", glm::vec3(0), &icon.transform());
    look.transform().SetLocalEulerAngles({90, 0, 0});
    // 50 times 0.02 gives 1, so the boxes below are measured in world units.
    look.transform().SetLocalScale(glm::vec3(1.0f / kHolderScale));
    Mesh pointer;
    // Three boxes that narrow downwards: a shaft from 0.6 to 2.0, a wide head below it and a small
    // tip ending at 0.075. The point therefore sits just above the arrow's own origin.
    pointer.Add(shapes::Box({0.45f, 1.4f, 0.45f}, {0, 1.3f, 0}, Rgb(0xf2b32e)));
    pointer.Add(shapes::Box({1.0f, 0.25f, 1.0f}, {0, 0.45f, 0}, Rgb(0xf2b32e)));
    pointer.Add(shapes::Box({0.55f, 0.25f, 0.55f}, {0, 0.2f, 0}, Rgb(0xf2b32e)));
    look.AddComponent<MeshRenderer>(pointer, Material{.unlit = true});
    arrow.AddComponent<BonusAnimateArrow>().icon = &icon;
}

}  // namespace

void BuildBonusScene(World& world, const LevelFile& level) {
    // The cameras must come before the player, because BuildPlayer stores them in the forklift and
    // gives them their target.
    const Cameras cameras = BuildCameras(world, level);
    BuildGround(world, level);
    BuildCars(world, level);
    GameObject* player = nullptr;
    // Two objects come back: the turning container as the result and the root through the pointer.
    // The joystick needs both, one to turn and one to move.
    GameObject& playerContainer = BuildPlayer(world, level, cameras, &player);
    BuildJoystick(world, *player, playerContainer);
    for (size_t i = 0; i < level.bonus->unlockPads.size(); ++i)
        BuildUnlockPad(world, level.bonus->unlockPads[i], static_cast<int>(i));
    for (size_t i = 0; i < level.bonus->arrows.size(); ++i)
        BuildArrow(world, level.bonus->arrows[i], static_cast<int>(i));

    GameObject& controllerObject = bonusbuild::Object(world, "GameController", glm::vec3(0));
    GameController& controller = controllerObject.AddComponent<GameController>();
    controller.isBonusGame = true;
    controller.CashGroup = "FX/fxCashGroup";
    controllerObject.AddComponent<BonusGameController>();

    bonusbuild::BuildLoadBar(world);
    // Every kind other than the forklift takes the bulldozer branch here, while BuildPlayer tests
    // for the bulldozer and treats the rest as forklifts. A new kind has to be handled in both
    // places.
    if (level.bonus->kind == LevelBonus::Kind::ForkLift) {
        BonusAStatus& status = bonusbuild::BuildForkLiftStatus(world);
        bonusbuild::BuildForkLiftRun(world, level, status);
    } else {
        bonusbuild::BuildBulldozerStatus(world);
        bonusbuild::BuildBulldozerRun(world, level);
    }
}

void RegisterBonusScenes(World& world, const std::filesystem::path& folder, LevelShelf* shelf) {
    bonusbuild::RegisterBonusUiTemplates(world);
    for (const char* name : kBonusSceneNames) {
        // A scene registered earlier under this name is kept, and its file is not even read.
        if (world.scenes().Has(name)) continue;
        const std::filesystem::path file = folder / (std::string(name) + ".json");
        std::string error;
        std::optional<LevelFile> level = LevelShelf::Read(shelf, file, error);
        // Bonus scenes have no placeholder: a missing or broken file ends the registration. Names
        // handled before it stay registered.
        if (!level) throw LevelFileError(error);
        // The file names its own scene, so a file copied or renamed to the wrong name is caught
        // here and not loaded as another yard.
        if (level->scene != name)
            throw LevelFileError(
                fmt::format("{}: scene: the file is for '{}', not '{}'", file.string(), level->scene, name));
        if (!level->bonus)
            throw LevelFileError(
                fmt::format("{}: missing \"bonus\": a bonus scene needs its station and machines", file.string()));
        // The builder owns a copy of the layout, so the scene can be built again at any time after
        // the shelf and this local are gone.
        world.scenes().Register(name, [layout = *level](World& w) { BuildBonusScene(w, layout); });
    }
}

}  // namespace wl
