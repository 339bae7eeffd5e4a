/*
 * Builds small scene objects from components, one on top of the other. Part() creates and places
 * an object, WorldLabel() uses it to carry a canvas with a plate and a text nested inside, and
 * UnloadZoneLook() dresses an existing zone with a mesh, a trigger and such a label. The
 * references returned are to components attached to objects made in the World passed in.
 */
#include "content/level/LevelParts.h"

#include "content/level/CollisionGroups.h"
#include "content/looks/Shapes.h"
#include "platform/camera/FaceCamera.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace wl {

using shapes::Rgb;

GameObject& Part(World& world, std::string name, glm::vec3 position, Transform* parent) {
    GameObject& object = world.CreateObject(std::move(name), parent);
    object.transform().SetLocalPosition(position);
    return object;
}

// `background` is written through without a test, so it must not be null.
Label& WorldLabel(World& world, GameObject& parent, const char* name, glm::vec3 position, glm::vec2 size,
                  Image** background, LabelStance stance) {
    GameObject& object = Part(world, name, position, &parent.transform());
    // Turns canvas units into world units: the 360 by 110 sign of an unloading zone becomes 4.32
    // by 1.32 under an unscaled parent.
    object.transform().SetLocalScale(glm::vec3(0.012f));
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::World;
    RectTransform::Of(object).SetSizeDelta(size);
    if (stance == LabelStance::PaintedOnGround) {
        object.transform().SetLocalEulerAngles({90, 0, 0});
        canvas.inScene = true;
    } else {
        object.AddComponent<FaceCamera>();
        canvas.keepOnScreen = stance == LabelStance::FacesCameraOnScreen;
    }
    RectTransform& back = RectTransform::Create(world, "Background", &RectTransform::Of(object));
    back.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image& image = back.gameObject().AddComponent<Image>();
    image.sprite = "Rounded";
    image.raycastTarget = false;
    *background = &image;
    RectTransform& text = RectTransform::Create(world, "Text", &back);
    text.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    Label& label = text.gameObject().AddComponent<Label>();
    label.fontSize = 64;
    label.raycastTarget = false;
    return label;
}

Label& UnloadZoneLook(World& world, GameObject& zone, glm::vec2 size) {
    Mesh look = Mesh::Plane(size, Rgb(0xf2b32e));
    // Being 0.8 smaller both ways, the dark box leaves a rim 0.4 wide of the plane's colour; a 6
    // by 4 zone gets a 5.2 by 3.2 middle.
    look.Add(shapes::Box({size.x - 0.8f, 0.02f, size.y - 0.8f}, {0, 0.01f, 0}, Rgb(0x3a3d42)));
    zone.AddComponent<MeshRenderer>(look, Material{.unlit = true}).castShadows = false;
    // Both machines' unloading zones are player zones.
    zone.AddComponent<Collider>(
        ColliderDef{.size = {size.x, 3.0f, size.y}, .center = {0, 1.5f, 0}, .isTrigger = true, .filter = collision::kPlayerZone});
    Image* background = nullptr;
    Label& sign = WorldLabel(world, zone, "Text", {0, 0.4f, 0}, {360, 110}, &background);
    sign.SetText("UNLOAD");
    // Zero alpha hides the plate, which has to stay because the text is its child.
    background->color = {0, 0, 0, 0};
    return sign;
}

}  // namespace wl
