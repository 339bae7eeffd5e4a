/*
 * Registers the templates that a level spawns by path: the player, the vehicle chooser area, car
 * models, the smashed car and particle effects. RegisterLevelTemplates just stores builders;
 * objects appear when a template is instantiated, so whatever a builder needs is captured by
 * value. The player's builder assembles the walking character and the forklift with its bodies and
 * stack containers. DressCar gives a CarPicker its model, paints and effect paths, and is shared
 * by the stack slots, the smashed car and the cars lying in the lot.
 */
#include "content/level/LevelTemplates.h"

#include "content/level/CollisionGroups.h"
#include "content/level/LevelFile.h"
#include "content/level/VehicleTemplates.h"
#include "content/looks/CarLooks.h"
#include "content/looks/CharacterPose.h"
#include "content/looks/EffectLooks.h"
#include "content/looks/Shapes.h"
#include "content/looks/VehicleLooks.h"
#include "junk/CarPicker.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Rotations.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/MeshRenderer.h"
#include "vehicles/Character.h"
#include "vehicles/PlayerCtrl.h"
#include "vehicles/TruckForkLift.h"
#include "vehicles/TurboCtrl.h"

#include <fmt/format.h>

namespace wl {
namespace {

constexpr float kSlotScale = 0.0065f;  // a slot's rest scale (the forklift sets it)
// Height between stacked cars in the truck's units, before the container's scale is divided out.
constexpr float kStackRowHeight = 0.8f;

// Takes the world from the parent, so a template builder that receives just its root object can
// still create parts.
GameObject& Child(GameObject& parent, std::string name, glm::vec3 localPosition = glm::vec3(0)) {
    GameObject& child = parent.world().CreateObject(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

MeshRenderer& Look(GameObject& object, Mesh mesh, Material material = {}) {
    return object.AddComponent<MeshRenderer>(std::move(mesh), material);
}

// The definition is captured by value because the builder runs later, when this call's argument is
// gone.
void RegisterEffect(World& world, const char* path, ParticleEffectDef def) {
    world.templates().Register(path, [def](GameObject& root) { root.AddComponent<ParticleEffect>(def); });
}

}  // namespace

// One stack container: `slots` slot objects in columns of `perColumn`, the columns one behind the
// other along the forks, cars lying across them. The container is scaled so that a slot at its rest
// scale shows its model at kStackCarScale.
GameObject& StackContainer(GameObject& truck, const char* name, int level, int slots, int perColumn) {
    // Container scale times slot scale gives kStackCarScale. If that were 0.65, the container
    // would be scaled by 100. Changing kSlotScale alone therefore leaves the displayed car size as
    // it was.
    const float containerScale = kStackCarScale / kSlotScale;
    GameObject& container = Child(truck, name, VehicleLooks::StackBase(level));
    container.transform().SetLocalScale(glm::vec3(containerScale));
    for (int i = 0; i < slots; ++i) {
        // Slots fill a column from the bottom before starting the next, so perColumn must not be
        // zero. With 25 per column, slot 30 is column 1, row 5: height 0.8 * 5 + 0.1 = 4.1 and 1.3
        // along the forks.
        const int column = i / perColumn;
        const int row = i % perColumn;
        const glm::vec3 offset{0, kStackRowHeight * static_cast<float>(row) + 0.1f, 1.3f * static_cast<float>(column)};
        // Dividing by the container's scale cancels it, so the offset keeps its meaning in the
        // truck's units.
        GameObject& slot = Child(container, fmt::format("Slot{:02}", i), offset / containerScale);
        // 90 degrees lays the car across the forks, and the row adds -6, 0 or 6 in turn so the
        // stack looks uneven. Row 5 gets 96.
        slot.transform().SetLocalEulerAngles({0, 90.0f + (row % 3 - 1) * 6.0f, 0});
        slot.transform().SetLocalScale(glm::vec3(kSlotScale));
        CarPicker& picker = slot.AddComponent<CarPicker>();
        picker.isWrecklot = false;
        DressCar(picker);
        // All slots are built in advance and start hidden, so the stack starts out empty.
        slot.SetActive(false);
    }
    return container;
}

namespace {

void BuildForkLift(GameObject& truck, TruckForkLift& forkLift) {
    // Builds all 21 bodies up front with just level 0 visible. They are appended in order, so an
    // index in listTruckVariation equals the level; keep that when changing the loop.
    for (int level = 0; level <= 20; ++level) {
        GameObject& body = Child(truck, fmt::format("ForkLift{:02}", level));
        Look(body, VehicleLooks::ForkLift(level));
        // The fork of each body carries the pick-up collider, so the forks grow with the body.
        GameObject& fork = Child(body, "Fork", VehicleLooks::ForkCenter(level) + glm::vec3(0, 0.55f, 0.1f));
        fork.tag = "Stacker";
        const glm::vec3 size = VehicleLooks::ForkSize(level);
        // The pick-up box reaches 0.3 past the forks on each side and 0.2 at each end. It hangs
        // under its body, so switching bodies also switches the collider.
        fork.AddComponent<Collider>(ColliderDef{.size = {size.x + 0.6f, 1.3f, size.z + 0.4f}});
        body.SetActive(level == 0);
        forkLift.listTruckVariation.push_back(&body);
    }
    // The containers hold 1 column of 15, 2 columns of 25 and 3 columns of 25. The level argument
    // just selects the stack's base position, and the first container alone starts active.
    forkLift.stackContainer = &StackContainer(truck, "StackContainer", 0, 15, 15);
    forkLift.stackContainerLvl2 = &StackContainer(truck, "StackContainerLvl2", 11, 50, 25);
    forkLift.stackContainerLvl3 = &StackContainer(truck, "StackContainerLvl3", 16, 75, 25);
    forkLift.stackContainerLvl2->SetActive(false);
    forkLift.stackContainerLvl3->SetActive(false);
}

// The turbo wheels' trails behind the rear wheels.
void AddTurbo(GameObject& body) {
    TurboCtrl& turbo = body.AddComponent<TurboCtrl>();
    turbo.turboA = &Child(body, "TurboA", {-0.7f, 0.3f, -1.3f}).AddComponent<ParticleEffect>(EffectLooks::Turbo());
    turbo.turboB = &Child(body, "TurboB", {0.7f, 0.3f, -1.3f}).AddComponent<ParticleEffect>(EffectLooks::Turbo());
}

void BuildPlayer(GameObject& root) {
    root.tag = "MainCharacter";
    // The capsule's centre is at half its height, which puts the player's feet at the root's
    // origin.
    root.AddComponent<CharacterController>(
        CharacterControllerDef{.radius = 0.6f, .height = 2.0f, .center = {0, 1.0f, 0}, .filter = collision::kPlayerFilter});
    AudioSource& engine = root.AddComponent<AudioSource>();
    // Headless tests build the player without sound; the loop stays empty there.
    if (Audio::Current()) engine.clip = Audio::Load(SoundSynth::kEngineLoop);
    engine.loop = true;
    engine.volume = 0.35f;

    GameObject& characterObject = Child(root, "Character");
    Animator& animator = characterObject.AddComponent<Animator>();
    Character& character = characterObject.AddComponent<Character>();
    character.animator = &animator;
    GameObject& model = Child(characterObject, "Model");
    Look(model, VehicleLooks::Character());
    CharacterPose& pose = characterObject.AddComponent<CharacterPose>();
    pose.animator = &animator;
    pose.model = &model;

    GameObject& truck = Child(root, "ForkLift");
    // TruckForkLift sits on the root rather than on the truck object, so hiding the truck at the
    // end of this block does not switch it off. The player therefore starts on foot.
    TruckForkLift& forkLift = root.AddComponent<TruckForkLift>();
    BuildForkLift(truck, forkLift);
    AddTurbo(truck);
    truck.SetActive(false);

    PlayerCtrl& player = root.AddComponent<PlayerCtrl>();
    player.character = &character;
    player.truck = &truck;
    // Runs last because it takes the PlayerCtrl, with its character and truck already set.
    AddWorkVehicles(root, player);
}

}  // namespace

// Call it once per picker: the lists are replaced, not extended, so a second call would leave the
// first model as a child that the picker no longer refers to. The effect paths must match those
// registered at the end of RegisterLevelTemplates.
void DressCar(CarPicker& picker, float modelScale) {
    GameObject& model = Child(picker.gameObject(), "Standard");
    model.transform().SetLocalScale(glm::vec3(modelScale));
    MeshRenderer& renderer = Look(model, CarLooks::Standard());
    picker.carStatus = {&model};
    picker.vehicleColors = CarLooks::Paints();
    picker.carMeshRender = {&renderer};
    picker.fxExplosion = "FX/fxExplosion";
    picker.fxSmokePoof = "FX/fxSmokePoof";
    picker.fxExplosionLow = "FX/fxExplosionLow";
    picker.fxExplosionMid = "FX/fxExplosionMid";
    picker.fxExplosionHeavy = "FX/fxExplosionHeavy";
    picker.fxCrushDebris = "FX/fxCrushDebris";
}

void RegisterLevelTemplates(World& world, const LevelFile& level) {
    TemplateRegistry& templates = world.templates();
    // The player's path stands for the whole set. It is registered first, and finding it means the
    // rest was registered along with it.
    if (templates.Has("Scenario/Player")) return;  // another level file registered them first
    templates.Register("Scenario/Player", BuildPlayer, TemplatePlacement{.position = level.playerStart});
    TemplatePlacement area;
    area.position = {level.vehiclePadArea.center.x, 0, level.vehiclePadArea.center.y};
    templates.Register("Scenario/ChooserArea", [level](GameObject& root) { BuildChooserArea(root, level); }, area);

    for (const CarLooks::ModelEntry& entry : CarLooks::Models()) {
        // The mesh is made once per entry and kept in the builder. Look takes it by value, so each
        // instance gets a copy and the template's own stays intact.
        Mesh mesh = CarLooks::Model(entry.type, entry.color, entry.taxiSign);
        templates.Register(entry.path, [mesh](GameObject& root) { Look(root, mesh); });
    }
    // Dressed like a lot car but without colliders or a rigid body. BuildMagnetMachine gives this
    // path to MachineIman as carSmash.
    templates.Register("Junk/CarSmash", [](GameObject& root) {
        CarPicker& picker = root.AddComponent<CarPicker>();
        picker.isWrecklot = false;
        DressCar(picker);
    });

    RegisterEffect(world, "FX/fxSmokePoof", EffectLooks::SmokePoof());
    // Explosion takes 0, 1 and 2 for the low, mid and heavy variants, and 3 for plain fxExplosion.
    RegisterEffect(world, "FX/fxExplosionLow", EffectLooks::Explosion(0));
    RegisterEffect(world, "FX/fxExplosionMid", EffectLooks::Explosion(1));
    RegisterEffect(world, "FX/fxExplosionHeavy", EffectLooks::Explosion(2));
    RegisterEffect(world, "FX/fxExplosion", EffectLooks::Explosion(3));
    RegisterEffect(world, "FX/fxCrushDebris", EffectLooks::CrushDebris());
    RegisterEffect(world, "FX/fxCashGroup", EffectLooks::CashGroup());
    RegisterEffect(world, "FX/fxUpgrade", EffectLooks::Upgrade());
    RegisterEffect(world, "UI/CashFast", EffectLooks::CashFast());
}

}  // namespace wl
