/*
 * Presses one vehicle at a time, driven by Update and smashStatus without tweens or callbacks. A
 * spawn and the first pressing step happen in the same frame, and so do the last pressing step and
 * the first opening step, because the stages are tested one after another. currentCar is let go
 * before the plates begin to open.
 */
#include "bonus/BonusMachineSmasher.h"

#include "bonus/BonusCarPicker.h"
#include "bonus/BonusMachineParts.h"
#include "platform/core/Rotations.h"
#include "platform/core/World.h"

namespace wl {
namespace {

const glm::vec3 kPressPosition{0.131f, 1.385f, -0.547f};
const glm::vec3 kPressEuler{-1.776f, -83.675f, 0.837f};
constexpr float kPressScale = 0.4875f;

}  // namespace

void BonusMachineSmasher::Awake() {
    Instance = this;
}

void BonusMachineSmasher::Start() {
    pileCarsList = bonus::ChildrenOf(pileOfCars);
    UpdatePileCars();
}

void BonusMachineSmasher::IncCantVehicles() {
    cantVehicles += 1;
    bonus::TakeDelivery();
    UpdatePileCars();
}

void BonusMachineSmasher::UpdatePileCars() {
    bonus::ShowPile(pileCarsList, cantVehicles);
}

void BonusMachineSmasher::SpawnVehicle() {
    if (vehicleColors.empty() || vehicleTypes.empty()) return;  // counted but not yet listed by its caller
    GameObject* car = world().Instantiate(carSmash, transform());
    if (!car) return;
    car->transform().SetLocalPosition(kPressPosition);
    car->transform().SetLocalScale(glm::vec3(kPressScale));
    car->transform().SetLocalRotation(Euler(kPressEuler));
    currentCar = car->GetComponent<BonusCarPicker>();
    if (BonusCarPicker* picker = currentCar.Get()) picker->SetVehicle(vehicleColors.back(), vehicleTypes.back());
    smashStatus = 0;
    UpdatePileCars();
}

// One routine drives both directions, so plates, pistons and piston scales keep the same pace. f
// is the share of the remaining way: at 0.5, a plate 0.4 from its target ends 0.2 away.
void BonusMachineSmasher::MoveParts(float f, bool closing) {
    bonus::MoveLocalTowards(smashLeft, closing ? posEndSmashLeft : posIniSmashLeft, f);
    bonus::MoveLocalTowards(smashRight, closing ? posEndSmashRight : posIniSmashRight, f);
    bonus::MoveLocalTowards(canhoLeft, closing ? posEndCanhoLeft : posIniCanhoLeft, f);
    bonus::MoveLocalTowards(canhoRight, closing ? posEndCanhoRight : posIniCanhoRight, f);
    bonus::ScaleTowards(canhoLeft, closing ? scaleEndCanho : scaleIniCanho, f);
    bonus::ScaleTowards(canhoRight, closing ? scaleEndCanho : scaleIniCanho, f);
}

void BonusMachineSmasher::Update() {
    bonus::ShowCounter(textUI, bgRectangleUI, cantVehicles, colorAvailable);
    const float dt = world().time().deltaTime();
    // A spawn that fails leaves the status at -1, so it is tried again each frame while vehicles
    // are queued.
    if (smashStatus == -1 && cantVehicles > 0) SpawnVehicle();
    if (smashStatus == 0) {
        BonusCarPicker* car = currentCar.Get();
        if (!car) return;
        bonus::Sparks(fxSparksLeft, true);
        bonus::Sparks(fxSparksRight, true);
        // Half the opening rate: at speed 1.4 and 0.02 s a frame, closing covers 0.014 of the
        // remaining way and opening 0.028.
        const float f = dt * 0.5f * GetSpeed();
        MoveParts(f, true);
        if (!car->Smashing(f)) return;
        bonus::Sparks(fxSparksLeft, false);
        bonus::Sparks(fxSparksRight, false);
        currentCar = nullptr;
        cantVehicles -= 1;
        bonus::DropLast(vehicleColors, vehicleTypes);
        smashStatus = 1;
    }
    if (smashStatus == 1) {
        MoveParts(dt * GetSpeed(), false);
        const GameObject* left = smashLeft.Get();
        const float restZ = posIniSmashLeft.z;
        // A plate without a rest depth (or none at all) counts as open at once.
        const bool open = !left || restZ == 0.0f || left->transform().localPosition().z * 100.0f / restZ > 95.0f;
        if (!open) return;
        // Opening steps shrink and stop short of rest, so the last gap is closed at once.
        MoveParts(1.0f, false);
        smashStatus = -1;
    }
}

}  // namespace wl
