/*
 * Runs a state machine over smashStatus, one vehicle at a time. A delivery raises the count;
 * Update spawns a vehicle when idle, hands it to Lift, then waits while tween callbacks carry it
 * between the blades and set the status to 2. From there Update itself closes the carriers and
 * wears the vehicle down, then opens them and returns to idle.
 */
#include "bonus/BonusMachineDestroyer.h"

#include "bonus/BonusCarPicker.h"
#include "bonus/BonusMachineParts.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace wl {
namespace {

const glm::vec3 kPlacedPosition{-9.5f, -0.3f, -0.08f};
const glm::vec3 kCutPosition{0.0f, 1.91f, 0.0f};
constexpr float kIdleTurn = 30.0f;  // degrees per second
constexpr float kCuttingTurn = 270.0f;
constexpr float kShakeHeight = 0.8f;

}  // namespace

void BonusMachineDestroyer::Start() {
    pileCarsList = bonus::ChildrenOf(pileOfCars);
    UpdatePileCars();
}

void BonusMachineDestroyer::IncCantVehicles() {
    cantVehicles += 1;
    bonus::TakeDelivery();
    UpdatePileCars();
}

void BonusMachineDestroyer::UpdatePileCars() {
    // With five slots and 3 queued, slots 0 and 1 show, leaving one vehicle for the machine. A
    // finished vehicle lowers the count without a refresh, so the pile stands until the next spawn
    // or delivery.
    bonus::ShowPile(pileCarsList, cantVehicles);
}

void BonusMachineDestroyer::SpawnVehicle() {
    if (vehicleColors.empty() || vehicleTypes.empty()) return;  // counted but not yet listed by its caller
    GameObject* car = world().Instantiate(carSmash, transform());
    if (!car) return;
    car->transform().SetLocalPosition(kPlacedPosition);
    car->transform().SetLocalScale(glm::vec3(1.0f));
    car->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    currentCar = car->GetComponent<BonusCarPicker>();
    if (BonusCarPicker* picker = currentCar.Get()) picker->SetVehicle(vehicleColors.back(), vehicleTypes.back());
    smashStatus = 0;
    UpdatePileCars();
}

void BonusMachineDestroyer::Lift() {
    // Set before the tweens start, so the next Update does not lift the same vehicle again.
    smashStatus = 1;
    Tweens& tweens = world().tweens();
    if (GameObject* lift = elevador.Get()) tweens.MoveLocalAxis(*lift, Axis::Y, 3.1f, 1.0f);
    GameObject& car = currentCar->gameObject();
    // The callbacks run seconds later, so they test what they captured before using it.
    tweens.MoveLocalAxis(car, Axis::Y, 2.95f, 1.0f)
        .OnComplete([machine = Ref<BonusMachineDestroyer>(this), held = Ref<GameObject>(&car)] {
            if (!machine || !held) return;
            Tweens& later = machine->world().tweens();
            later.RotateLocal(*held, glm::quat(1, 0, 0, 0), 1.0f);
            // The turn takes 1 s and runs beside this 2 s move; the end of the move starts the
            // cutting, 3 s after the lift began.
            later.MoveLocal(*held, kCutPosition, 2.0f).OnComplete([machine] {
                if (!machine) return;
                machine->smashStatus = 2;
                if (GameObject* lift = machine->elevador.Get())
                    machine->world().tweens().MoveLocalAxis(*lift, Axis::Y, 0.0f, 1.0f);
            });
        });
}

void BonusMachineDestroyer::Update() {
    bonus::ShowCounter(textUI, bgRectangleUI, cantVehicles, colorAvailable);
    const float dt = world().time().deltaTime();
    for (const Ref<GameObject>& blade : {bladesLeft, bladesRight}) {
        if (GameObject* turning = blade.Get()) turning->transform().SetLocalEulerAngles({angleX, 0.0f, 0.0f});
    }
    angleX -= speedTurn * dt;

    if (smashStatus == -1 && cantVehicles > 0) SpawnVehicle();
    if (!currentCar) {
        speedTurn = kIdleTurn;
    } else if (smashStatus == 0) {
        Lift();
    }
    if (smashStatus == 2) {
        BonusCarPicker* car = currentCar.Get();
        if (!car) return;
        speedTurn = kCuttingTurn;
        bonus::Sparks(fxSparksLeft, true);
        bonus::Sparks(fxSparksRight, true);
        // A share of the remaining way, not a fixed step: at 0.02 s a frame and speed 1.0 it is
        // 0.01, so the carriers slow down as they near their closed positions.
        const float f = dt * 0.5f * GetSpeed();
        if (!_isAnimBlade) {
            // Only the first vehicle gets the carriers' shaking: the flag is never cleared.
            for (const Ref<GameObject>& carrier : {bladesBaseLeft, bladesBaseRight}) {
                if (GameObject* shaking = carrier.Get())
                    world().tweens().MoveLocalAxis(*shaking, Axis::Y, kShakeHeight, 0.05f).SetLoopPingPong();
            }
            _isAnimBlade = true;
        }
        bonus::MoveLocalTowards(bladesBaseLeft, posBladesLeftEnd, f);
        bonus::MoveLocalTowards(bladesBaseRight, posBladesRightEnd, f);
        if (!car->Destroying(f)) return;
        bonus::Sparks(fxSparksLeft, false);
        bonus::Sparks(fxSparksRight, false);
        currentCar = nullptr;
        cantVehicles -= 1;
        // The shaking loops without end, so it must be cancelled before the carriers can settle at
        // rest.
        for (const Ref<GameObject>& carrier : {bladesBaseLeft, bladesBaseRight}) {
            if (GameObject* shaking = carrier.Get()) world().tweens().Cancel(*shaking);
        }
        bonus::DropLast(vehicleColors, vehicleTypes);
        smashStatus = 3;
    }
    if (smashStatus == 3) {
        const float f = dt * GetSpeed();
        bonus::MoveLocalTowards(bladesBaseLeft, posBladesLeftIni, f);
        bonus::MoveLocalTowards(bladesBaseRight, posBladesRightIni, f);
        const GameObject* left = bladesBaseLeft.Get();
        const float restZ = posBladesLeftIni.z;
        // Each opening step covers a share of what is left and only nears the rest position, so
        // more than 95 percent counts as open: with a rest z of 2, 1.92 gives 96 and passes. The
        // ratio also works for a negative rest z. The moves with fraction 1 below then close the
        // gap.
        const bool open = !left || restZ == 0.0f || left->transform().localPosition().z * 100.0f / restZ > 95.0f;
        if (!open) return;
        smashStatus = -1;
        bonus::MoveLocalTowards(bladesBaseLeft, posBladesLeftIni, 1.0f);
        bonus::MoveLocalTowards(bladesBaseRight, posBladesRightIni, 1.0f);
    }
}

}  // namespace wl
