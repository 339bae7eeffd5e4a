/*
 * Turns the level file's optional rectangles into the map zone and the bonus entrance. Each
 * becomes a trigger box on the ground with a child container that carries the mesh and the sign.
 * The zone's component, MapZone or BonusLevel, receives a pointer to that container, so the look
 * can be switched without touching the trigger. The bonus container is switched off as the last
 * step of its building.
 */
#include "content/level/LevelEndLayout.h"

#include "bonus/BonusLevel.h"
#include "bonus/MapZone.h"
#include "content/level/LevelFile.h"
#include "content/looks/Shapes.h"
#include "content/ui/LevelEndTemplates.h"
#include "platform/camera/FaceCamera.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace wl {
namespace {

using shapes::Rgb;

GameObject& Object(World& world, const char* name, glm::vec3 position, Transform* parent = nullptr) {
    GameObject& object = world.CreateObject(name, parent);
    object.transform().SetLocalPosition(position);
    return object;
}

// A sign over a zone that always faces the camera.
void Sign(World& world, GameObject& parent, const char* text, glm::vec3 position, glm::vec4 color) {
    GameObject& sign = Object(world, "Sign", position, &parent.transform());
    // One canvas unit becomes 0.014 world units, so the 720 by 120 sign is about 10 wide and 1.7
    // high.
    sign.transform().SetLocalScale(glm::vec3(0.014f));
    sign.AddComponent<Canvas>().renderMode = Canvas::RenderMode::World;
    RectTransform::Of(sign).SetSizeDelta({720, 120});
    sign.AddComponent<FaceCamera>();
    Label& label = sign.AddComponent<Label>();
    label.SetText(text);
    label.fontSize = 84;
    label.color = color;
    label.raycastTarget = false;
}

// The rectangle is flat, so its y becomes the world's z. The object sits 0.04 up to keep the pad
// from flickering against the ground, and the trigger reaches 3 above that.
GameObject& Zone(World& world, const char* name, const LevelRect& rect) {
    GameObject& zone = Object(world, name, {rect.center.x, 0.04f, rect.center.y});
    zone.AddComponent<Collider>(
        ColliderDef{.size = {rect.size.x, 3.0f, rect.size.y}, .center = {0, 1.5f, 0}, .isTrigger = true});
    return zone;
}

void BuildMapZone(World& world, const LevelRect& rect) {
    GameObject& zone = Zone(world, "MapZone", rect);
    GameObject& shown = Object(world, "Container", glm::vec3(0), &zone.transform());
    Mesh pad = Mesh::Plane(rect.size, Rgb(0x2bd4f5));
    // The inner panel is 0.8 smaller on both axes, leaving a bright border 0.4 wide; a rectangle
    // must be larger than 0.8 each way.
    pad.Add(shapes::Box({rect.size.x - 0.8f, 0.02f, rect.size.y - 0.8f}, {0, 0.01f, 0}, Rgb(0x0f4c70)));
    pad.Add(shapes::Wedge({1.6f, 0.05f, 2.2f}, {0, 0.03f, 0}, Rgb(0x2bd4f5)));
    shown.AddComponent<MeshRenderer>(pad, Material{.unlit = true}).castShadows = false;
    // A ring of posts that bob, so the zone catches the eye once it appears.
    GameObject& posts = Object(world, "Posts", glm::vec3(0), &shown.transform());
    Mesh postLook;
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the x side and the quotient the z side, so 0 to 3 visit all four
        // corners. On a zone 6 wide the posts stand at x = -2.8 and 2.8.
        const float x = (i % 2 ? 0.5f : -0.5f) * (rect.size.x - 0.4f);
        const float z = (i / 2 ? 0.5f : -0.5f) * (rect.size.y - 0.4f);
        postLook.Add(shapes::Post(0.35f, 1.6f, {x, 0, z}, Rgb(0x2bd4f5)));
    }
    posts.AddComponent<MeshRenderer>(postLook, Material{.unlit = true});
    // The posts have their own object so that one tween lifts all four while pad and sign stay
    // still.
    world.tweens().MoveLocalAxis(posts, Axis::Y, 0.4f, 0.8f).SetEase(Ease::InOutSine).SetLoopPingPong();
    Sign(world, shown, "NEXT LEVEL", {0, 3.2f, 0}, {0.6f, 0.95f, 1.0f, 1});
    MapZone& mapZone = zone.AddComponent<MapZone>();
    mapZone.container = &shown;
    mapZone.completedPanel = kCompletedTemplate;
}

void BuildBonusEntrance(World& world, const LevelRect& rect) {
    GameObject& zone = Zone(world, "BonusEntrance", rect);
    GameObject& shown = Object(world, "Container", glm::vec3(0), &zone.transform());
    Mesh gate = Mesh::Plane(rect.size, Rgb(0xf5c02b));
    gate.Add(shapes::Box({rect.size.x - 0.8f, 0.02f, rect.size.y - 0.8f}, {0, 0.01f, 0}, Rgb(0x7a3fb0)));
    gate.Add(shapes::Post(0.4f, 3.0f, {-rect.size.x * 0.5f + 0.3f, 0, 0}, Rgb(0xf5c02b)));
    gate.Add(shapes::Post(0.4f, 3.0f, {rect.size.x * 0.5f - 0.3f, 0, 0}, Rgb(0xf5c02b)));
    gate.Add(shapes::Box({rect.size.x, 0.4f, 0.4f}, {0, 3.0f, 0}, Rgb(0xf5c02b)));
    shown.AddComponent<MeshRenderer>(gate, Material{.unlit = true}).castShadows = false;
    Sign(world, shown, "BONUS", {0, 4.0f, 0}, {1.0f, 0.84f, 0.25f, 1});
    BonusLevel& entrance = zone.AddComponent<BonusLevel>();
    entrance.container = &shown;
    entrance.bonusGame = BonusLevel::BonusGame::GameFastGrow;
    // Only the look is hidden. The zone stays active with its trigger and BonusLevel, which can
    // therefore still run and show the container.
    shown.SetActive(false);
}

}  // namespace

void BuildLevelEnd(World& world, const LevelFile& level) {
    if (level.mapZone) BuildMapZone(world, *level.mapZone);
    if (level.bonusEntrance) BuildBonusEntrance(world, *level.bonusEntrance);
}

}  // namespace wl
