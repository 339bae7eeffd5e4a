/*
 * Builds two scenes entirely in code, without a level: a small posed one and a dense grid for
 * timing the renderer. RegisterStagingScenes hands their builder functions to a SceneRegistry
 * under two names, and each builder fills the World it is given through the small Add helpers,
 * which share nothing but that World. The posed scene sets the render quality once while it is
 * built; the grid leaves that to a component which rewrites it every frame.
 */
#include "app/StagingScenes.h"

#include "platform/camera/Camera.h"
#include "platform/camera/FaceCamera.h"
#include "platform/core/Rotations.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace wl {
namespace {

// The position has to be set before LookAt, since the direction is worked out from where the
// camera stands.
void AddCamera(World& world, glm::vec3 position, glm::vec3 lookAt) {
    GameObject& object = world.CreateObject("Main Camera");
    object.tag = "MainCamera";
    object.transform().SetPosition(position);
    object.transform().LookAt(lookAt);
    object.AddComponent<Camera>();
}

void AddSun(World& world) {
    GameObject& sun = world.CreateObject("Sun");
    sun.transform().SetRotation(Euler({50, -30, 0}));
    sun.AddComponent<Light>();
}

void AddGround(World& world, float size) {
    GameObject& ground = world.CreateObject("Ground");
    ground.AddComponent<MeshRenderer>(Mesh::Box({size, 0.2f, size}, {0.58f, 0.55f, 0.47f, 1.0f}));
    // The slab is 0.2 thick, so its centre at -0.1 puts the top face at y = 0, the level the boxes
    // are placed against.
    ground.transform().SetPosition({0, -0.1f, 0});
}

// `position` is the box's centre: to stand on the ground its y must be half the height, as with
// the blue box, 1.5 high at y = 0.75.
GameObject& AddBox(World& world, const char* name, glm::vec3 position, glm::vec3 size, glm::vec4 color) {
    GameObject& box = world.CreateObject(name);
    box.transform().SetPosition(position);
    box.AddComponent<MeshRenderer>(Mesh::Box(size), Material{color});
    return box;
}

// A title plate at the top of the screen: an orange rounded panel with white text.
void AddTitle(World& world, const char* text) {
    RectTransform& root = RectTransform::Create(world, "Canvas");
    root.gameObject().AddComponent<Canvas>();
    RectTransform& plate = RectTransform::Create(world, "Title", &root);
    // Anchored and pivoted at the top centre, so the plate's upper edge sits 120 units below the
    // canvas top and its lower edge 320 below.
    plate.Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -120}, {900, 200});
    Image& image = plate.gameObject().AddComponent<Image>();
    image.sprite = "Rounded";
    image.color = {0.93f, 0.45f, 0.1f, 1};
    RectTransform& caption = RectTransform::Create(world, "Caption", &plate);
    // Anchors at opposite corners with no extra size make the caption fill the plate, whatever
    // size that is given.
    caption.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Label& label = caption.gameObject().AddComponent<Label>();
    label.fontSize = 110;
    label.color = {1, 1, 1, 1};
    label.SetText(text);
}

// A row of the procedural sprites along the bottom, one of them a half-filled radial timer.
void AddIconRow(World& world) {
    RectTransform& root = RectTransform::Create(world, "Icons");
    root.gameObject().AddComponent<Canvas>().sortOrder = 1;
    const char* sprites[] = {"Coin", "Star", "Check", "Cross", "Lock", "Gear", "Arrow"};
    const glm::vec4 colors[] = {{1, 0.8f, 0.2f, 1},     {1, 0.9f, 0.3f, 1},     {0.3f, 0.85f, 0.4f, 1},
                                {0.9f, 0.25f, 0.2f, 1}, {0.8f, 0.8f, 0.85f, 1}, {0.7f, 0.7f, 0.75f, 1},
                                {0.3f, 0.6f, 1, 1}};
    for (int i = 0; i < 8; ++i) {
        RectTransform& icon = RectTransform::Create(world, "Icon", &root);
        // Subtracting 3.5 centres eight icons: their middles run from -437.5 to 437.5, and a pitch
        // of 125 leaves 25 between icons 100 wide.
        icon.Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {(static_cast<float>(i) - 3.5f) * 125.0f, 280}, {100, 100});
        Image& image = icon.gameObject().AddComponent<Image>();
        // The two arrays hold seven entries, so the eighth icon must not index them; it becomes
        // the radial timer.
        if (i < 7) {
            image.sprite = sprites[i];
            image.color = colors[i];
        } else {
            image.sprite = "Circle";
            image.type = Image::Type::Filled;
            image.fillMethod = Image::FillMethod::Radial360;
            image.fillOrigin = 2;
            image.SetFillAmount(0.65f);
            image.color = {1, 1, 1, 0.9f};
        }
        if (i == 6) icon.transform().SetLocalEulerAngles({0, 0, -90});  // the arrow points right
    }
}

// A price tag floating over a box: a world-space canvas that turns to face the camera.
void AddPriceTag(World& world, glm::vec3 position, const char* text) {
    RectTransform& root = RectTransform::Create(world, "Price tag");
    Canvas& canvas = root.gameObject().AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::World;
    root.SetSizeDelta({220, 80});
    root.transform().SetPosition(position);
    // Canvas units become world units here: 220 by 80 at 0.01 is a tag 2.2 wide and 0.8 high.
    root.transform().SetLocalScale(glm::vec3(0.01f));
    root.gameObject().AddComponent<FaceCamera>();
    Image& back = root.gameObject().AddComponent<Image>();
    back.sprite = "Pill";
    back.color = {0.1f, 0.12f, 0.2f, 0.9f};
    RectTransform& caption = RectTransform::Create(world, "Text", &root);
    caption.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Label& label = caption.gameObject().AddComponent<Label>();
    label.fontSize = 52;
    label.color = {1.0f, 0.85f, 0.2f, 1};
    label.SetText(text);
}

void BuildStaging(World& world) {
    world.quality().shadows = true;
    world.quality().antiAliasing = 2;
    AddCamera(world, {0, 6, -14}, {0, 0.5f, 1});
    AddSun(world);
    AddGround(world, 60.0f);
    AddBox(world, "Red box", {-3, 1, 0}, {2, 2, 2}, {0.85f, 0.2f, 0.15f, 1});
    AddBox(world, "Blue box", {0, 0.75f, 2}, {1.5f, 1.5f, 1.5f}, {0.2f, 0.4f, 0.9f, 1});
    AddBox(world, "Yellow box", {3, 0.5f, -1}, {3, 1, 1.5f}, {0.95f, 0.8f, 0.15f, 1});
    GameObject& crate = world.CreateObject("Crate");
    crate.transform().SetPosition({0, 0.5f, -4});
    crate.transform().SetEulerAngles({0, 30, 0});
    Mesh crateMesh = Mesh::RoundedBox({1.6f, 1, 1.2f}, 0.2f, {0.3f, 0.75f, 0.35f, 1});
    MeshShape wheel;
    wheel.kind = ShapeKind::Cylinder;
    wheel.size = {0.6f, 0.3f, 0.6f};
    // The quarter turn lays the cylinder's axis along x, so the 0.3 becomes the wheel's width and
    // 0.6 its diameter.
    wheel.rotation = AngleAxis(90, {0, 0, 1});
    wheel.color = {0.1f, 0.1f, 0.1f, 1};
    for (float x : {-0.9f, 0.9f}) {
        for (float z : {-0.4f, 0.4f}) {
            // One shape serves all four wheels, with only its offset changed. At x = 0.9 a wheel
            // spans 0.75 to 1.05, so it overlaps the crate's side at 0.8 and sticks out by 0.25.
            wheel.offset = {x, -0.3f, z};
            crateMesh.Add(wheel);
        }
    }
    crate.AddComponent<MeshRenderer>(crateMesh);
    AddTitle(world, "WRECKLOT");
    AddPriceTag(world, {0, 2.2f, 2}, "$25");
    AddIconRow(world);
}

// Walks the bench scene through the four quality combinations, a fixed number of frames each, so
// one run measures them all against each other.
class QualityCycle : public Component {
public:
    void Update() override {
        static constexpr struct {
            bool shadows;
            int antiAliasing;
        } kSteps[] = {{false, 0}, {true, 0}, {false, 2}, {true, 2}};
        // Frames 0 to 239 take the first row, 240 to 479 the second, and frame 960 starts over.
        // The 4 must match the number of rows in kSteps.
        const auto& step = kSteps[(frames_++ / kFramesPerStep) % 4];
        world().quality().shadows = step.shadows;
        world().quality().antiAliasing = step.antiAliasing;
    }

private:
    // A run needs 4 x 240 = 960 frames to cover every combination once.
    static constexpr long kFramesPerStep = 240;
    long frames_ = 0;
};

// Quality is not set here, because QualityCycle writes it on each Update and would replace any
// value chosen while building.
void BuildBench(World& world) {
    world.CreateObject("Quality cycle").AddComponent<QualityCycle>();
    AddCamera(world, {0, 30, -45}, {0, 0, 5});
    AddSun(world);
    AddGround(world, 120.0f);
    const glm::vec4 colors[] = {
        {0.85f, 0.2f, 0.15f, 1}, {0.2f, 0.4f, 0.9f, 1}, {0.95f, 0.8f, 0.15f, 1}, {0.3f, 0.75f, 0.35f, 1}};
    const Mesh box = Mesh::Box({1, 1, 1});
    int n = 0;
    for (int row = 0; row < 40; ++row) {
        for (int column = 0; column < 50; ++column, ++n) {
            GameObject& object = world.CreateObject("Box");
            // Columns are centred on x = 0, from -39.2 to 39.2, and rows run from z = -19.2 to
            // 43.2, all within the ground's 60 each way. Heights cycle through 0.5, 0.75 and 1.0.
            object.transform().SetPosition(
                {(column - 24.5f) * 1.6f, 0.5f + static_cast<float>(n % 3) * 0.25f, (row - 12.0f) * 1.6f});
            // The turn looks scattered but depends only on n (0, 37, 74, 21 degrees for the first
            // four), so each run draws the same grid.
            object.transform().SetEulerAngles({0, static_cast<float>(n * 37 % 90), 0});
            object.AddComponent<MeshRenderer>(box, Material{colors[n % 4]});
        }
    }
}

}  // namespace

// Exact, case-sensitive match; a scene added to RegisterStagingScenes needs its name here too.
bool IsStagingScene(std::string_view name) {
    return name == "Staging" || name == "StagingBench";
}

void RegisterStagingScenes(SceneRegistry& scenes) {
    scenes.Register("Staging", &BuildStaging);
    scenes.Register("StagingBench", &BuildBench);
}

}  // namespace wl
