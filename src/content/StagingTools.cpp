/*
 * Registers five scenes that share one level layout: one adds recording props around the player's
 * start, and the other four each open a single panel over the level. The layout is read once at
 * registration and held by the scenes' builders, so building a scene reads no layout file here.
 * The small builders each place one prop group at a point given relative to the player's start,
 * and wire the objects they make into the component that drives them.
 */
#include "content/StagingTools.h"

#include "content/level/LevelScene.h"
#include "content/level/LevelShelf.h"
#include "content/looks/Shapes.h"
#include "content/looks/VehicleLooks.h"
#include "content/ui/PanelTemplates.h"
#include "content/ui/LevelEndTemplates.h"
#include "content/ui/ServiceTemplates.h"
#include "content/ui/UiBuild.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/camera/FaceCamera.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "content/looks/EffectLooks.h"
#include "services/VideoCashController.h"
#include "services/VideoDirector.h"
#include "services/VideoUnlocker.h"
#include "vehicles/VideoFakeTakeVehicle.h"

#include <fmt/format.h>

#include <memory>

namespace wl {
namespace {

using shapes::Rgb;

GameObject& Placed(World& world, const char* name, glm::vec3 position, Transform* parent = nullptr) {
    GameObject& object = world.CreateObject(name, parent);
    // The position is local: relative to the parent when there is one, otherwise a world position.
    object.transform().SetLocalPosition(position);
    return object;
}

GameObject& Pad(World& world, const char* name, glm::vec3 position, glm::vec2 size, int color) {
    // Just above the lot's gravel, which lies a little above the ground.
    GameObject& pad = Placed(world, name, position + glm::vec3(0, 0.04f, 0));
    pad.AddComponent<MeshRenderer>(Mesh::Plane(size, Rgb(color)), Material{.unlit = true}).castShadows = false;
    // The volume is 2 units high and centred 1 unit up, so it rises from the pad's surface. The
    // size's second value runs along z.
    pad.AddComponent<Collider>(ColliderDef{.size = {size.x, 2.0f, size.y}, .center = {0, 1.0f, 0}, .isTrigger = true});
    return pad;
}

void BuildCashPile(World& world, glm::vec3 at) {
    GameObject& pile = Placed(world, "VideoCashPile", at);
    // Five layers of 4 x 3 bundles. Bundle 17 is in layer 1, column 1, row 1, and so stands at
    // (0.7, 0.37, 0.45) from the pile's origin.
    for (int i = 0; i < 60; ++i) {
        const int layer = i / 12;
        GameObject& bundle = Placed(world, "Cash", {static_cast<float>(i % 4) * 0.7f, 0.12f + 0.25f * layer, static_cast<float>((i / 4) % 3) * 0.45f},
                                    &pile.transform());
        bundle.AddComponent<MeshRenderer>(Mesh::Box({0.6f, 0.22f, 0.38f}, Rgb(0x4cd137)));
    }
    // Added after the bundles, so they are already its object's children.
    pile.AddComponent<VideoCashController>();
}

void BuildUnlocker(World& world, glm::vec3 at) {
    GameObject& zone = Pad(world, "VideoUnlocker", at, {4, 4}, 0xdddddd);
    GameObject& label = Placed(world, "Label", {0, 0.3f, 0}, &zone.transform());
    // At this scale the 300-unit canvas is 3 world units wide, inside the 4-unit pad.
    label.transform().SetLocalScale(glm::vec3(0.01f));
    label.AddComponent<Canvas>().renderMode = Canvas::RenderMode::World;
    label.AddComponent<FaceCamera>();
    RectTransform& rect = RectTransform::Of(label);
    rect.SetSizeDelta({300, 300});
    GameObject& white = ui::Fill(world, "BgWhite", rect).gameObject();
    ui::Picture(RectTransform::Of(white), "Circle", {1, 1, 1, 0.9f});
    RectTransform& greenRect = ui::Fill(world, "BgGreen", rect);
    Image& green = ui::Picture(greenRect, "Circle", ui::kGreen);
    green.type = Image::Type::Filled;
    green.fillMethod = Image::FillMethod::Radial360;
    // The green disc covers the white one as it fills, and starts empty.
    green.SetFillAmount(0);
    Label& cost = ui::Text(ui::Fill(world, "Cost", rect), 110, "100");
    cost.color = {0.1f, 0.1f, 0.1f, 1};
    // The item and its burst are not children of the zone, so hiding or moving the zone leaves
    // them alone. Both stand 4.5 units ahead of its centre, clear of the pad, which ends at 2.
    GameObject& item = Placed(world, "ItemToUnlock", at + glm::vec3(0, 0, 4.5f));
    item.AddComponent<MeshRenderer>(VehicleLooks::ForkLift(20));
    GameObject& burst = Placed(world, "Particle", at + glm::vec3(0, 1, 4.5f));
    burst.AddComponent<ParticleEffect>(EffectLooks::Upgrade());
    burst.SetActive(false);
    VideoUnlocker& unlocker = zone.AddComponent<VideoUnlocker>();
    unlocker.particle = &burst;
    unlocker.bgWhite = &white;
    unlocker.bgGreen = &greenRect.gameObject();
    unlocker.textCost = &cost;
    unlocker.itemToUnlock = &item;
}

void BuildSeats(World& world, glm::vec3 at) {
    for (int type : {1, 2}) {
        // Type 1 stands at the given point and type 2 five units to the right, which leaves 2
        // units between the 3-unit pads. With the caller's offset of -2.5 they lie evenly on both
        // sides of the player's start.
        GameObject& seat = Pad(world, type == 1 ? "VideoSeat15" : "VideoSeat20", at + glm::vec3(5.0f * (type - 1), 0, 0), {3, 3},
                               type == 1 ? 0x3b6fd6 : 0x8a4fd0);
        seat.AddComponent<VideoFakeTakeVehicle>().type = type;
    }
}

void BuildDirector(World& world, glm::vec3 at) {
    GameObject& director = Placed(world, "VideoDirector", at);
    VideoDirector& keys = director.AddComponent<VideoDirector>();
    for (int i = 0; i < 3; ++i) {
        // The banners stand at x offsets -4, 0 and 4; being 3 wide, they have a unit of space
        // between them. They enter the list in that order, all switched off.
        GameObject& banner = Placed(world, "Banner", at + glm::vec3(-4.0f + 4.0f * i, 3.0f, 6.0f));
        banner.AddComponent<MeshRenderer>(Mesh::Box({3, 1.5f, 0.2f}, Rgb(i == 1 ? 0xf5a623 : 0xc0392b)));
        banner.SetActive(false);
        keys.objects.push_back(&banner);
    }
}

void BuildStagingTools(World& world, const LevelFile& level) {
    // The level comes first; the props are then added to the finished scene.
    BuildLevelScene(world, level);
    const glm::vec3 start = level.playerStart;
    BuildCashPile(world, start + glm::vec3(-7, 0, 4));
    BuildUnlocker(world, start + glm::vec3(5, 0, 1));
    BuildSeats(world, start + glm::vec3(-2.5f, 0, 9));
    BuildDirector(world, start + glm::vec3(0, 0, 13));
}

}  // namespace

std::filesystem::path StagingLevelPath() { return LevelFolder() / "Level01.json"; }

void RegisterStagingTools(World& world, LevelShelf* shelf) {
    std::string error;
    std::optional<LevelFile> level = LevelShelf::Read(shelf, StagingLevelPath(), error);
    // A file that can't be read stops the registration, before any of the five scenes is
    // registered.
    if (!level) throw LevelFileError(error);
    // One layout for the five scenes: each would otherwise carry its own copy of every car and task.
    auto layout = std::make_shared<const LevelFile>(std::move(*level));
    // Capturing the shared pointer keeps the layout alive for as long as a builder may still be
    // run.
    world.scenes().Register("StagingTools", [layout](World& w) { BuildStagingTools(w, *layout); });
    for (const auto& [scene, panel] : {std::pair{"StagingTasks", kTasksUITemplate}, std::pair{"StagingSettings", kConfigTemplate},
                                       std::pair{"StagingConsent", kConsentTemplate}, std::pair{"StagingMap", kGameMapTemplate}}) {
        // The panel's name is copied into a string the builder owns, since the loop's pair is gone
        // by the time the scene is built.
        world.scenes().Register(scene, [layout, panel = std::string(panel)](World& w) {
            BuildLevelScene(w, *layout);
            w.Instantiate(panel);
        });
    }
    world.debugCommands().Add("StagingTools", [&world] { world.LoadScene("StagingTools"); });
}

}  // namespace wl
