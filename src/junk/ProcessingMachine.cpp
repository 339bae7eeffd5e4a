/*
 * Takes in delivered vehicles, pays for them at once and holds them in a queue for a derived
 * machine to work through. IncCantVehicles raises the count and the deliverer appends the colour
 * and type afterwards. SpawnCar reads the last entries but leaves them in place; FinishCar then
 * lowers the count and removes entries in one go, so each spawned car needs one FinishCar. Levels
 * are read from the preferences at start and after each purchase, and the getters turn them into
 * table values.
 */
#include "junk/ProcessingMachine.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "junk/CarPicker.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Haptics.h"

#include <algorithm>

namespace wl {

void ProcessingMachine::Awake() {
    GameServices::Of(world()).Subject(tables_.type).Set(*this, *this);
}

void ProcessingMachine::OnDestroy() {
    GameServices::Of(world()).Subject(tables_.type).Clear(*this);
}

void ProcessingMachine::StartQueue() {
    // Cleared first, so a second call does not list the same models twice.
    pileCarsList.clear();
    if (GameObject* pile = pileOfCars.Get()) {
        // Child order matters: RefreshPile shows the models from the first child on.
        for (int i = 0; i < pile->transform().childCount(); ++i)
            pileCarsList.emplace_back(pile->transform().GetChild(i)->gameObject());
    }
    RefreshPile();
    Upgrade();
    if (carSmash.empty() || !world().templates().Has(carSmash)) {
        Log::Warning("{}: carSmash template '{}' is not registered; delivered vehicles are paid but not shown",
                     gameObject().name, carSmash);
    }
}

void ProcessingMachine::IncCantVehicles() {
    cantVehicles += 1;
    vehiclesReceived += 1;
    // The amount is fixed on arrival, so an upgrade bought while the vehicle waits does not change
    // what it paid.
    PayOnArrival(world(), transform().position(), GetEarnings());
    RefreshPile();
}

void ProcessingMachine::PayOnArrival(World& world, glm::vec3 machine, int earnings) {
    GameController* controller = GameController::Instance.Get();
    if (controller) controller->cantVehicles -= 1;
    if (Haptics* haptics = Haptics::Current()) haptics->LightImpact();
    if (controller && !controller->CashFast.empty()) {
        // Without a player the cash flies up from the machine itself.
        const Driver* driver = GameServices::Of(world).player.Get();
        const glm::vec3 from = driver ? driver->Position() : machine;
        world.Instantiate(controller->CashFast, from + glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0));
    }
    if (controller) controller->AddCash(earnings);
}

void ProcessingMachine::RefreshPile() {
    const int models = static_cast<int>(pileCarsList.size());
    for (int i = 0; i < models; ++i) {
        // With 5 models and 3 vehicles, models 0 and 1 show; with one vehicle or none, the pile is
        // empty.
        if (GameObject* model = pileCarsList[static_cast<size_t>(i)].Get())
            model->SetActive(i + 1 < models && i + 1 < cantVehicles);
    }
}

CarPicker* ProcessingMachine::SpawnCar(glm::vec3 localPosition, glm::vec3 localScale, glm::vec3 localEuler) {
    // The lists should always hold an entry per vehicle; without one the car is shown plain.
    const int color = vehicleColors.empty() ? 0 : vehicleColors.back();
    const CarType type = vehicleTypes.empty() ? CarType::Standard : vehicleTypes.back();
    // Cleared before the attempt, so a failed spawn returns null and not the previous car.
    currentCar = nullptr;
    if (world().templates().Has(carSmash)) {
        if (GameObject* car = world().Instantiate(carSmash, transform())) {
            car->transform().SetLocalPosition(localPosition);
            car->transform().SetLocalScale(localScale);
            car->transform().SetLocalEulerAngles(localEuler);
            currentCar = car->GetComponent<CarPicker>();
            if (!currentCar) {
                Log::Warning("{}: carSmash '{}' has no CarPicker; the vehicle is finished unseen", gameObject().name,
                             carSmash);
                // currentCar stays null here and the vehicle stays queued; the machine still has
                // to call FinishCar for it.
                world().Destroy(*car);
            }
        }
    }
    if (CarPicker* car = currentCar.Get()) car->SetVehicle(color, type);
    RefreshPile();
    return currentCar.Get();
}

// Lets go of the display car without destroying it. The count is lowered whatever its value, so
// call this only while a vehicle is queued.
void ProcessingMachine::FinishCar() {
    currentCar = nullptr;
    cantVehicles -= 1;
    if (!vehicleColors.empty()) vehicleColors.pop_back();
    if (!vehicleTypes.empty()) vehicleTypes.pop_back();
}

// Each call covers a share of the distance left: with t = 0.5, going from 0 to 8 gives 4, 6, 7.
// For t between 0 and 1 the target is approached but not reached, so the caller needs its own
// threshold to end the motion.
void ProcessingMachine::MoveLocalToward(GameObject* object, glm::vec3 target, float t) {
    if (object) object->transform().SetLocalPosition(Approach(object->transform().localPosition(), target, t));
}

void ProcessingMachine::ScaleToward(GameObject* object, glm::vec3 target, float t) {
    if (object) object->transform().SetLocalScale(Approach(object->transform().localScale(), target, t));
}

void ProcessingMachine::PlaySparks(ParticleEffect* left, ParticleEffect* right, bool on) {
    for (ParticleEffect* sparks : {left, right}) {
        if (!sparks) continue;
        if (on && !sparks->isEmitting()) sparks->Play();
        if (!on) sparks->Stop();
    }
}

// ---- values and upgrades --------------------------------------------------------------------

float ProcessingMachine::GetSpeed() const {
    // Hold's result is the index itself, so the value table needs an element for each level the
    // track can hold.
    return tables_.speedValues[static_cast<size_t>(tables_.speed.Hold(levelSpeed))];
}

int ProcessingMachine::GetEarnings() const {
    const int multiplier = GameController::Instance ? GameController::Instance->multiplier : 1;
    // A table value of 8 with a multiplier of 2 pays 16; without a controller it pays 8.
    return tables_.earningsValues[static_cast<size_t>(tables_.earnings.Hold(levelEarnings))] * multiplier;
}

const UpgradeTrack* ProcessingMachine::Track(UpgradeStat stat) const {
    if (stat == UpgradeStat::Speed) return &tables_.speed;
    return stat == UpgradeStat::Earnings ? &tables_.earnings : nullptr;
}

int ProcessingMachine::Level(UpgradeStat stat) const {
    if (stat == UpgradeStat::Speed) return levelSpeed;
    return stat == UpgradeStat::Earnings ? levelEarnings : 0;
}

void ProcessingMachine::Buy(UpgradeStat stat, bool isFree) {
    // Track returns null for other stats, so this return also protects the dereference below.
    if (stat != UpgradeStat::Speed && stat != UpgradeStat::Earnings) return;
    int& level = stat == UpgradeStat::Speed ? levelSpeed : levelEarnings;
    level = Track(stat)->Buy(world(), level, isFree);
    // Reads both levels back from the preferences, so the stored level is the one that counts, not
    // the value just assigned.
    Upgrade();
}

void ProcessingMachine::Upgrade() {
    Preferences& prefs = world().preferences();
    levelSpeed = tables_.speed.Load(prefs);
    levelEarnings = tables_.earnings.Load(prefs);
}

}  // namespace wl
