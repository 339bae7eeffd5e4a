/*
 * Takes delivered vehicles into a count, pays for them on arrival and shows them being crushed one
 * after another. IncCantVehicles raises the count; Process, called every frame, sees it and walks
 * a display car through the states in smashStatus. Some steps are made by Process itself, others
 * by delayed actions or a tween callback that only set the next state for it to find. FinishCar
 * closes each round, whether the car was crushed or lost, and takes one off the count. Upgrade
 * levels live in the preferences and are read back after every purchase.
 */
#include "junk/MachineIman.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "junk/CarPicker.h"
#include "junk/ProcessingMachine.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

#include <algorithm>

namespace wl {
namespace {

// Highest valid index of each table, used both as the top upgrade level and as the limit when a
// level is turned into a value.
constexpr int kTopCapacity = static_cast<int>(MachineIman::capacityValues.size()) - 1;
constexpr int kTopSpeed = static_cast<int>(MachineIman::speedValues.size()) - 1;
constexpr int kTopEarnings = static_cast<int>(MachineIman::earningsValues.size()) - 1;
// Rest height of the rollers. StartCrushing shakes them to 0.1 above and 0.1 below it, and
// FinishCar puts them back.
constexpr float kRollerHeight = 1.65f;
// Both waits of a round share this name, so FinishCar can stop whichever one is pending without
// knowing the state.
constexpr const char* kStatusTimer = "StatusTimer";

// Capacity has no price at any level: it is always complete.
constexpr UpgradeTrack kCapacityTrack{{.key = "machineImanCapacity", .top = kTopCapacity, .fullText = "Full capacity"}};
constexpr UpgradeTrack kSpeedTrack{{.key = "machineImanSpeed",
                                    .top = kTopSpeed,
                                    .prices = MachineIman::speedPrices,
                                    .nextText = "Increase speed process by 10%",
                                    .fullText = "Full speed"}};
constexpr UpgradeTrack kEarningsTrack{{.key = "machineImanEarnings",
                                       .top = kTopEarnings,
                                       .prices = MachineIman::earningsPrices,
                                       .nextText = "Increase pay to ${0} per vehicle",
                                       .shownValues = MachineIman::earningsValues,
                                       .fullText = "Full earnings"}};

// Changes only y; x and z keep their current values.
void SetLocalHeight(GameObject& object, float y) {
    glm::vec3 position = object.transform().localPosition();
    position.y = y;
    object.transform().SetLocalPosition(position);
}

}  // namespace

// ---- creation, start, frame -----------------------------------------------------------------

void MachineIman::Awake() {
    Instance = this;
    GameServices::Of(world()).Subject(EventsManager::TriggerMachineType::Iman).Set(*this, *this);
}

void MachineIman::OnDestroy() { GameServices::Of(world()).Subject(EventsManager::TriggerMachineType::Iman).Clear(*this); }

void MachineIman::Start() {
    pileCarsList.clear();
    if (GameObject* pile = pileOfCars.Get()) {
        // The order of the children is the order in which RefreshPile fills the pile.
        for (int i = 0; i < pile->transform().childCount(); ++i)
            pileCarsList.emplace_back(pile->transform().GetChild(i)->gameObject());
    }
    RefreshPile();
    Upgrade();

    _isUnlocked = 1;
    // Must come after Upgrade(), which would replace it with the stored level. Storing the top
    // level as well means that the reload after a later purchase finds it again.
    levelCapacity = kTopCapacity;
    world().preferences().SetInt("machineImanCapacity", levelCapacity);

    if (GameObject* unlocked = UnlockedObject.Get()) unlocked->SetActive(true);
    if (GameObject* locked = LockedObject.Get()) locked->SetActive(false);
    GameServices::Of(world()).PlaySound(SoundEffect::SpawnPowerup);

    if (carSmash.empty() || !world().templates().Has(carSmash)) {
        Log::Warning("MachineIman: carSmash template '{}' is not registered; delivered vehicles are paid but not shown",
                     carSmash);
    }
    for (const Ref<GameObject>& point : vehiclePositions) {
        if (!point)
            Log::Warning(
                "MachineIman: a vehiclePositions point is missing; the display car stays where it was spawned");
    }
}

void MachineIman::Update() {
    const float dt = world().time().deltaTime();
    UpdateLabel();
    TurnRollers(dt);
    Process(dt);
}

void MachineIman::UpdateLabel() {
    const int capacity = GetCapacity();
    // Not a test for equality, because IncCantVehicles does not check the capacity and the count
    // may go beyond it.
    const bool full = cantVehicles >= capacity;
    if (Label* label = textUI.Get()) {
        labelText_.Show(
            *label,
            [&] {
                return full ? fmt::format("FULL\n{0}/{1}", cantVehicles, capacity)
                            : fmt::format("VEHICLES\n{0}/{1}", cantVehicles, capacity);
            },
            cantVehicles, capacity);
    }
    if (Image* background = bgRectangleUI.Get()) background->color = full ? colorFull : colorAvailable;
}

void MachineIman::TurnRollers(float dt) {
    if (GameObject* left = bladesLeft.Get()) left->transform().SetLocalEulerAngles({0, 0, angleX});
    // The opposite sign makes the two rollers turn against each other.
    if (GameObject* right = bladesRight.Get()) right->transform().SetLocalEulerAngles({0, 0, -angleX});
    angleX -= speedTurn * dt;
}

// ---- the processing state machine -----------------------------------------------------------

void MachineIman::Process(float dt) {
    // A display car that vanished mid-way (destroyed from outside) would leave the machine waiting
    // for ever; it counts as finished instead.
    if (smashStatus >= 2 && !currentCar) FinishCar();
    // The tests run in state order, so a car spawned here already starts its first wait in this
    // frame.
    if (smashStatus == -1 && cantVehicles > 0) SpawnCar();
    if (smashStatus == 1) {
        SetState(1);
        smashStatus = 2;
        Invoke(
            2.5f, [this] { smashStatus = 3; }, kStatusTimer);
    }
    if (smashStatus == 3) HoldCar();
    if (smashStatus == 5) DropCar();
    if (smashStatus == 7) {
        // The amount grows with frame time and speed level: at level 5 the speed is 2.0, so a
        // frame of 0.02 s passes 0.02.
        if (currentCar->Crushing(dt * 0.5f * GetSpeed())) FinishCar();
    }
}

void MachineIman::SpawnCar() {
    // The lists should always hold an entry per vehicle; without one the car is shown plain.
    const int color = vehicleColors.empty() ? 0 : vehicleColors.back();
    // The entries are only read here; FinishCar removes them.
    const CarType type = vehicleTypes.empty() ? CarType::Standard : vehicleTypes.back();
    if (GameObject* spawn = vehiclePositions[0].Get(); spawn && world().templates().Has(carSmash)) {
        const Transform& point = spawn->transform();
        if (GameObject* car = world().Instantiate(carSmash, point.position(), point.rotation())) {
            car->transform().SetLocalScale(point.localScale() * 2.0f);
            currentCar = car->GetComponent<CarPicker>();
            if (!currentCar) {
                Log::Warning("MachineIman: carSmash '{}' has no CarPicker; the vehicle is finished unseen", carSmash);
                // Nothing would move an object without the component, so it is removed rather than
                // left standing at the spawn point.
                world().Destroy(*car);
            }
        }
    }
    if (CarPicker* car = currentCar.Get()) car->SetVehicle(color, type);
    SetState(0);
    // Reached with or without a car, so a vehicle that cannot be shown does not block the queue.
    smashStatus = 1;
}

void MachineIman::HoldCar() {
    SetState(2);
    smashStatus = 4;
    GameObject& car = currentCar->gameObject();
    // Has to happen before the tweens: their targets are local to the holder, whose child the hold
    // point is.
    if (GameObject* holder = containerIman.Get()) car.transform().SetParent(&holder->transform(), true);
    if (GameObject* hold = vehiclePositions[1].Get()) {
        const Transform& point = hold->transform();
        world().tweens().MoveLocal(car, point.localPosition(), 0.5f);
        world().tweens().RotateLocal(car, point.localRotation(), 0.5f);
        car.transform().SetLocalScale(point.localScale());
    }
    // Counts from the start of the 0.5 s move, so the car hangs still for about 2.5 s.
    Invoke(
        3.0f, [this] { smashStatus = 5; }, kStatusTimer);
}

void MachineIman::DropCar() {
    speedTurn = 270.0f;
    // Set before the rollers are looked up: without that point StartCrushing sets 7 straight away,
    // and a later 6 would leave the machine stuck.
    smashStatus = 6;
    GameObject& car = currentCar->gameObject();
    // Off the magnet again, since the tweens below aim at world positions.
    car.transform().SetParent(nullptr, true);
    GameObject* rollers = vehiclePositions[2].Get();
    if (!rollers) {
        StartCrushing();
        return;
    }
    const Transform& point = rollers->transform();
    world().tweens().Move(car, point.position(), 0.5f);
    // The tween belongs to the car, so the machine is reached through a handle.
    world().tweens().Rotate(car, point.rotation(), 0.5f).OnComplete([machine = Ref<MachineIman>(this)] {
        if (machine) machine->StartCrushing();
    });
    car.transform().SetLocalScale(point.localScale() * 2.0f);
}

void MachineIman::StartCrushing() {
    smashStatus = 7;
    if (ParticleEffect* sparks = fxSparksA.Get()) sparks->Play();
    if (ParticleEffect* sparks = fxSparksB.Get()) sparks->Play();
    // One roller swings up to 1.75 while the other swings down to 1.55, so they shake in opposite
    // directions.
    if (GameObject* left = bladesLeft.Get())
        world().tweens().MoveLocalAxis(*left, Axis::Y, 1.75f, 0.05f).SetLoopPingPong();
    if (GameObject* right = bladesRight.Get())
        world().tweens().MoveLocalAxis(*right, Axis::Y, 1.55f, 0.05f).SetLoopPingPong();
}

// Ends a round from any state and makes the machine idle, so Process can spawn the next vehicle.
void MachineIman::FinishCar() {
    // A car that vanished early leaves its timer behind; it must not move the next car on.
    StopSequence(kStatusTimer);
    smashStatus = -1;
    currentCar = nullptr;
    cantVehicles -= 1;
    // Needs the count already lowered, or the pile would show one model too many.
    RefreshPile();
    // pop_back on an empty vector is undefined, and a count without matching entries is possible,
    // hence the tests.
    if (!vehicleColors.empty()) vehicleColors.pop_back();
    if (!vehicleTypes.empty()) vehicleTypes.pop_back();
    speedTurn = 30.0f;
    if (ParticleEffect* sparks = fxSparksA.Get()) sparks->Stop();
    if (ParticleEffect* sparks = fxSparksB.Get()) sparks->Stop();
    SetState(3);
    for (const Ref<GameObject>& roller : {bladesLeft, bladesRight}) {
        if (GameObject* blades = roller.Get()) {
            // Cancelled first, because a running shake would overwrite the height set next.
            world().tweens().Cancel(*blades);
            SetLocalHeight(*blades, kRollerHeight);
        }
    }
}

void MachineIman::SetState(int state) {
    if (Animator* machine = animator.Get()) machine->SetInteger("state", state);
}

// ---- receiving ------------------------------------------------------------------------------

void MachineIman::IncCantVehicles() {
    cantVehicles += 1;
    vehiclesReceived += 1;
    ProcessingMachine::PayOnArrival(world(), transform().position(), GetEarnings());
    RefreshPile();
}

void MachineIman::RefreshPile() {
    for (size_t i = 0; i < pileCarsList.size(); ++i) {
        // Shows one model fewer than the count, as one vehicle is in the machine: with a count of
        // 4, models 0 to 2 are on. A count beyond the number of models just shows them all.
        if (GameObject* model = pileCarsList[i].Get()) model->SetActive(static_cast<int>(i) + 1 < cantVehicles);
    }
}

// ---- values and upgrades --------------------------------------------------------------------

int MachineIman::GetCapacity() const {
    // The clamp keeps a level outside the table from reading past it: -1 gives the first entry, 99
    // the last.
    return capacityValues[static_cast<size_t>(std::clamp(levelCapacity, 0, kTopCapacity))];
}

float MachineIman::GetSpeed() const {
    return speedValues[static_cast<size_t>(std::clamp(levelSpeed, 0, kTopSpeed))];
}

int MachineIman::GetEarnings() const {
    // Without a controller the plain table value is paid. At earnings level 3 with a multiplier of
    // 2 a vehicle brings 18 x 2 = 36.
    const int multiplier = GameController::Instance ? GameController::Instance->multiplier : 1;
    return earningsValues[static_cast<size_t>(std::clamp(levelEarnings, 0, kTopEarnings))] * multiplier;
}

// The tracks are constants of the program, so the pointer stays valid; null marks a stat this
// machine does not offer.
const UpgradeTrack* MachineIman::Track(UpgradeStat stat) const {
    switch (stat) {
        case UpgradeStat::Capacity: return &kCapacityTrack;
        case UpgradeStat::Speed: return &kSpeedTrack;
        case UpgradeStat::Earnings: return &kEarningsTrack;
        default: return nullptr;
    }
}

int MachineIman::Level(UpgradeStat stat) const {
    switch (stat) {
        case UpgradeStat::Capacity: return levelCapacity;
        case UpgradeStat::Speed: return levelSpeed;
        case UpgradeStat::Earnings: return levelEarnings;
        default: return 0;
    }
}

void MachineIman::Buy(UpgradeStat stat, bool isFree) {
    int* level = stat == UpgradeStat::Capacity ? &levelCapacity
                 : stat == UpgradeStat::Speed  ? &levelSpeed
                 : stat == UpgradeStat::Earnings ? &levelEarnings
                                                 : nullptr;
    // Leaves before Track(stat) is used, which is null for the same stats. A new stat has to be
    // added here, in Track and in Level.
    if (!level) return;
    *level = Track(stat)->Buy(world(), *level, isFree);
    // Reloads all three levels, so what counts after a purchase is what the preferences hold.
    Upgrade();
}

void MachineIman::UpgradeCapacity(bool isFree) { Buy(UpgradeStat::Capacity, isFree); }

void MachineIman::UpgradeSpeed(bool isFree) { Buy(UpgradeStat::Speed, isFree); }

void MachineIman::UpgradeEarnings(bool isFree) { Buy(UpgradeStat::Earnings, isFree); }

void MachineIman::Upgrade() {
    Preferences& prefs = world().preferences();
    levelCapacity = kCapacityTrack.Load(prefs);
    levelSpeed = kSpeedTrack.Load(prefs);
    levelEarnings = kEarningsTrack.Load(prefs);
}

}  // namespace wl
