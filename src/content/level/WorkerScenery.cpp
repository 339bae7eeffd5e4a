/*
 * Builds the hired workers' objects by two routes: the working truck and the hire popup are
 * registered as template builders, while the hiring spots are created straight in the world from
 * the level's data. A spot ties a trigger, a parked truck, a walking worker and a work area
 * together through pointers set once the parts exist. The parked truck and standing worker use the
 * same forklift mesh, figure and seat position as the working truck, so one can take the other's
 * place without a visible change of look.
 */
#include "content/level/WorkerScenery.h"

#include "content/level/CollisionGroups.h"
#include "content/level/LevelFile.h"
#include "content/level/LevelParts.h"
#include "content/level/LevelTemplates.h"
#include "content/looks/CharacterPose.h"
#include "content/looks/VehicleLooks.h"
#include "content/looks/WorkerLooks.h"
#include "junk/HiredFleet.h"
#include "junk/WorkerCharMove.h"
#include "junk/WorkerForklift.h"
#include "junk/WorkerStackerID.h"
#include "junk/WorkerTrigger.h"
#include "junk/WorkerTruck.h"
#include "junk/WorkerVehicleArea.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIGetWorker.h"

#include <fmt/format.h>

#include <functional>

namespace wl {
namespace {

// Sizes both the painted pad and its trigger, so the area that reacts matches the one shown.
constexpr glm::vec2 kSpotSize{4.0f, 4.0f};
// The parked truck stands behind the spot, the worker beside it.
constexpr glm::vec3 kParkedTruck{0, 0, -3.2f};
// The pad reaches 2.0 to each side, so the worker stands 0.4 outside its edge.
constexpr glm::vec3 kStandingWorker{2.4f, 0, -1.0f};
// Becomes the number of slots in the worker truck's stack, where it is cast to an integer.
constexpr float kWorkerCapacityMax = 25;

/// The worker model with its procedural pose under `parent`; returns its animation.
Animator& WorkerFigure(World& world, GameObject& figure) {
    // The mesh goes on a child that CharacterPose receives as its model, which keeps it apart from
    // the figure's own transform. The figure's transform stays free for placing a driver in a seat
    // or walking a worker.
    Animator& animator = figure.AddComponent<Animator>();
    GameObject& model = Part(world, "Model", glm::vec3(0), &figure.transform());
    model.AddComponent<MeshRenderer>(WorkerLooks::Worker());
    CharacterPose& pose = figure.AddComponent<CharacterPose>();
    pose.animator = &animator;
    pose.model = &model;
    return animator;
}

// The driver, fork and stack hang under the root and not under the truck body, so switching the
// body off leaves them in place.
void BuildWorkerTruck(GameObject& root) {
    World& world = root.world();
    NavMeshAgent& agent = root.AddComponent<NavMeshAgent>();
    agent.radius = 1.1f;
    agent.stoppingDistance = 1.5f;
    agent.acceleration = 12;
    agent.angularSpeed = 240;

    GameObject& body = Part(world, "Truck", glm::vec3(0), &root.transform());
    body.AddComponent<MeshRenderer>(WorkerLooks::Forklift());
    // The truck starts hidden while the driver stays active; WorkerTruck receives both objects
    // below.
    body.SetActive(false);
    GameObject& driver = Part(world, "Driver", WorkerTruck::kDriverSeat, &root.transform());
    Animator& animator = WorkerFigure(world, driver);

    GameObject& fork = Part(world, "Fork", VehicleLooks::ForkCenter(0) + glm::vec3(0, 0.55f, 0.1f), &root.transform());
    // A different tag from the player's fork, which uses "Stacker", so contacts can tell the two
    // apart. The box has the same margins as the player's but is explicitly a trigger.
    fork.tag = "StackerWorker";
    const glm::vec3 size = VehicleLooks::ForkSize(0);
    fork.AddComponent<Collider>(ColliderDef{.size = {size.x + 0.6f, 1.3f, size.z + 0.4f}, .isTrigger = true});
    WorkerStackerID& stacker = fork.AddComponent<WorkerStackerID>();

    WorkerForklift& forklift = root.AddComponent<WorkerForklift>();
    // 25 slots at 13 per column give a full column of 13 and a second one of 12.
    forklift.stackContainer = &StackContainer(root, "StackContainer", 0, static_cast<int>(kWorkerCapacityMax), 13);
    // Gives the object that carries the fork's trigger a way to the forklift component on the
    // root.
    stacker.workerForklift = &forklift;

    // Last, so its Awake finds the fork's id holder and the agent set up.
    WorkerTruck& truck = root.AddComponent<WorkerTruck>();
    truck.character = &animator;
    truck.driver = &driver;
    truck.truck = &body;
    truck.workerStackerID = &stacker;
}

RectTransform& Rect(World& world, const char* name, RectTransform& parent, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size) {
    // The anchor is passed twice, as both corners, so the rectangle keeps its given size whatever
    // the parent's. The position runs from the anchor to the rectangle's centre.
    RectTransform& rect = RectTransform::Create(world, name, &parent);
    rect.Set(anchor, anchor, {0.5f, 0.5f}, position, size);
    return rect;
}

Image& Picture(RectTransform& rect, const char* sprite, glm::vec4 color, bool catchesPointer) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = catchesPointer;
    return image;
}

// The text box is the parent's size less a margin: a 560 by 130 button leaves 540 by 120. This
// reads sizeDelta, which is the real size only for a parent with a fixed size, as Rect makes them.
void Caption(World& world, RectTransform& parent, const char* text, float size, glm::vec2 position = {0, 0}) {
    RectTransform& rect = Rect(world, "Text", parent, {0.5f, 0.5f}, position, parent.sizeDelta() - glm::vec2(20, 10));
    Label& label = rect.gameObject().AddComponent<Label>();
    label.SetText(text);
    label.fontSize = size;
    // The text must not take the pointer, so that a press lands on the button's picture behind it.
    label.raycastTarget = false;
}

GameObject& HireButton(World& world, RectTransform& sheet, const char* name, const char* text, glm::vec4 color,
                       std::function<void()> tap) {
    // Both hire buttons get this same place at the bottom of the sheet, so they cover each other
    // and are meant to be shown one at a time.
    RectTransform& rect = Rect(world, name, sheet, {0.5f, 0}, {0, 120}, {560, 130});
    Picture(rect, "Button", color, true);
    Caption(world, rect, text, 46);
    Button& button = rect.gameObject().AddComponent<Button>();
    button.pressedScale = 0.95f;
    button.AddListener(std::move(tap));
    return rect.gameObject();
}

void BuildHirePopup(GameObject& root) {
    World& world = root.world();
    RectTransform& canvasRect = RectTransform::Of(root);
    root.AddComponent<Canvas>().sortOrder = 25;
    // Parked below the screen until the popup starts and slides it in.
    RectTransform& sheet = RectTransform::Create(world, "Container", &canvasRect);
    // The sheet is 560 high and centred 1200 below the middle, so its top edge starts at -920.
    sheet.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -1200}, {760, 560});
    // The panel catches the pointer itself, so a tap beside the buttons ends at the sheet.
    Picture(sheet, "Panel", {0.11f, 0.13f, 0.17f, 0.97f}, true);
    Caption(world, Rect(world, "Title", sheet, {0.5f, 1}, {0, -60}, {700, 80}), "HIRE A WORKER", 52);
    Caption(world, Rect(world, "Body", sheet, {0.5f, 0.5f}, {0, 40}, {680, 160}),
            "A worker drives his own forklift\nand takes wrecks to the smasher", 34);
    UIGetWorker& popup = root.AddComponent<UIGetWorker>();
    // The listeners copy this reference and test it before use, so a tap that arrives after the
    // popup is gone does nothing. Capturing the plain popup reference would leave them with a
    // dangling one.
    const Ref<UIGetWorker> self = popup;
    popup.container = &sheet;
    popup.btGetFree = &HireButton(world, sheet, "BtGetFree", "HIRE FREE", {0.3f, 0.82f, 0.22f, 1}, [self] {
        if (self) self->TapGetFree();
    });
    popup.btGet = &HireButton(world, sheet, "BtGet", "WATCH VIDEO", {0.96f, 0.65f, 0.14f, 1}, [self] {
        if (self) self->TapGet();
    });
    // Centred 50 in from the top right corner, the 84 wide button keeps a margin of 8 to both
    // edges.
    RectTransform& close = Rect(world, "Close", sheet, {1, 1}, {-50, -50}, {84, 84});
    Picture(close, "Close", {1, 1, 1, 1}, true);
    close.gameObject().AddComponent<Button>().AddListener([self] {
        if (self) self->TapClose();
    });
}

void BuildSpot(World& world, const LevelHiringSpot& placed, int index, WorkerVehicleArea& area) {
    GameObject& spot = Part(world, fmt::format("HiringSpot{:02}", index), Ground(placed.position, 0.03f));
    // The heading turns the whole spot; the truck, worker and sign are placed in its local space
    // and turn with it.
    spot.transform().SetLocalEulerAngles({0, placed.heading, 0});
    spot.AddComponent<MeshRenderer>(WorkerLooks::HiringPad(kSpotSize), Material{.unlit = true}).castShadows = false;
    // The centre at half the height makes the trigger reach from the pad up to 3.0.
    spot.AddComponent<Collider>(
        ColliderDef{.size = {kSpotSize.x, 3.0f, kSpotSize.y}, .center = {0, 1.5f, 0}, .isTrigger = true});
    // WorldLabel hands back the label's background through this pointer, which must be set before
    // the colour is changed below. An alpha of 0 then leaves just the text visible.
    Image* background = nullptr;
    Label& sign = WorldLabel(world, spot, "Sign", {0, 0.5f, 0}, {360, 110}, &background);
    sign.SetText("HIRE");
    background->color = {0, 0, 0, 0};

    GameObject& truck = Part(world, "ParkedTruck", kParkedTruck, &spot.transform());
    truck.AddComponent<MeshRenderer>(WorkerLooks::Forklift());
    // An empty marker under the parked truck at the working truck's driver position; the walker
    // gets it as its goal, so it moves with the truck if kParkedTruck changes.
    GameObject& seat = Part(world, "Seat", WorkerTruck::kDriverSeat, &truck.transform());
    GameObject& worker = Part(world, "Worker", kStandingWorker, &spot.transform());
    worker.transform().SetLocalEulerAngles({0, -90, 0});
    Animator& animator = WorkerFigure(world, worker);
    NavMeshAgent& agent = worker.AddComponent<NavMeshAgent>();
    agent.speed = 5;
    // Much slimmer than the truck's agent, which has a radius of 1.1, so a worker on foot can pass
    // through narrower gaps.
    agent.radius = 0.4f;
    agent.stoppingDistance = 0.8f;

    // The trigger and the walker point to each other, so both components are created before either
    // is filled in.
    WorkerTrigger& trigger = spot.AddComponent<WorkerTrigger>();
    WorkerCharMove& walker = worker.AddComponent<WorkerCharMove>();
    walker.truckPos = &seat;
    walker.workerTrigger = &trigger;
    walker._character = &animator;
    trigger.truck = &truck;
    trigger.worker = &worker;
    trigger.workerCharMove = &walker;
    trigger.workerVehicleArea = &area;
    // The worker limit and the starting level come from the level file, so spots in one level can
    // differ.
    trigger.workerCountMax = placed.workerCountMax;
    trigger.fromLevel = placed.fromLevel;
}

}  // namespace

void RegisterWorkerTemplates(World& world) {
    world.templates().Register("Scenario/WorkerTruck", BuildWorkerTruck);
    world.templates().Register("UI/CanvasGetWorker", BuildHirePopup);
}

void BuildHiringSpots(World& world, const LevelFile& level) {
    if (level.hiringSpots.empty()) return;
    // One fleet object serves the whole level and is made before the spots, and just when there is
    // at least one.
    world.CreateObject("HiredFleet").AddComponent<HiredFleet>();
    for (size_t i = 0; i < level.hiringSpots.size(); ++i) {
        const LevelHiringSpot& placed = level.hiringSpots[i];
        // Area and spot share the index in their names, WorkerArea00 with HiringSpot00. The area
        // is a separate object in the world, so the spot's heading doesn't turn it.
        GameObject& areaObject = Part(world, fmt::format("WorkerArea{:02}", i), Ground(placed.area.center));
        // The box stands on the ground and reaches up to 4.0; the filter puts it in the wreck zone
        // group.
        areaObject.AddComponent<Collider>(ColliderDef{
            .size = {placed.area.size.x, 4.0f, placed.area.size.y},
            .center = {0, 2.0f, 0},
            .isTrigger = true,
            .filter = collision::kWreckZone});
        WorkerVehicleArea& area = areaObject.AddComponent<WorkerVehicleArea>();
        // The area must exist first, since the spot's trigger keeps a pointer to it.
        BuildSpot(world, placed, static_cast<int>(i), area);
    }
}

}  // namespace wl
