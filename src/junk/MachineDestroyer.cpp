/*
 * Shreds queued vehicles one at a time behind a level lock. Update drives a state number: it
 * spawns a display car, Lift starts the tweens that carry it up and in between the rollers, Shred
 * closes the blade carriers on it frame by frame, and Open draws them back before the next car may
 * spawn. The step from lifting to shredding is made by a tween callback, not by Update. Queue,
 * speed and pay come from ProcessingMachine, which the constructor supplies with the tables below.
 */
#include "junk/MachineDestroyer.h"

#include "core/GameController.h"
#include "junk/CarPicker.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Rotations.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

#include <algorithm>

namespace wl {
namespace {

// Levels are indexes into the value table, so the top level is its size less one: eleven speeds
// give levels 0 to 10.
constexpr UpgradeTrack kSpeedTrack{{.key = "machineDestroyerSpeed",
                                    .top = static_cast<int>(MachineDestroyer::speedValues.size()) - 1,
                                    .prices = MachineDestroyer::speedPrices,
                                    .nextText = "Increase speed process by 10%",
                                    .fullText = "Full speed"}};
constexpr UpgradeTrack kEarningsTrack{{.key = "machineDestroyerEarnings",
                                       .top = static_cast<int>(MachineDestroyer::earningsValues.size()) - 1,
                                       .prices = MachineDestroyer::earningsPrices,
                                       .nextText = "Increase pay to ${0} per vehicle",
                                       .shownValues = MachineDestroyer::earningsValues,
                                       .fullText = "Full earnings"}};

constexpr float kElevatorTop = 3.1f;
constexpr float kCarLiftedHeight = 2.95f;
constexpr float kOpenShare = 95.0f;
constexpr float kIdleTurn = 30.0f;
constexpr float kShredTurn = 270.0f;
constexpr float kVibrationHeight = 0.8f;

}  // namespace

MachineDestroyer::MachineDestroyer()
    : ProcessingMachine({EventsManager::TriggerMachineType::Destroyer, kSpeedTrack, kEarningsTrack, speedValues,
                         earningsValues, bonusValues[0]}) {}

void MachineDestroyer::Awake() {
    Instance = this;
    ProcessingMachine::Awake();
}

void MachineDestroyer::Start() {
    StartQueue();
    const GameController* controller = GameController::Instance.Get();
    // The comparison is strict: level 9 stays locked, level 10 opens the machine. Without a
    // controller it stays locked too.
    _isUnlocked = controller && controller->level > 9 ? 1 : 0;
    ApplyLock();
}

void MachineDestroyer::ApplyLock() {
    const bool unlocked = _isUnlocked == 1;
    if (GameObject* look = UnlockedObject.Get()) look->SetActive(unlocked);
    if (GameObject* look = LockedObject.Get()) look->SetActive(!unlocked);
    if (Image* background = bgRectangleUI.Get()) background->color = unlocked ? colorAvailable : colorLocked;
}

void MachineDestroyer::Update() {
    const bool unlocked = _isUnlocked == 1;
    if (Label* label = textUI.Get()) {
        labelText_.Show(
            *label, [&] { return unlocked ? fmt::format("VEHICLES\n{0}", cantVehicles) : std::string("LOCKED"); },
            unlocked, cantVehicles);
    }
    if (Image* background = bgRectangleUI.Get()) background->color = unlocked ? colorAvailable : colorLocked;

    const float dt = world().time().deltaTime();
    // Both rollers take the same turn: worked out once (SetLocalEulerAngles writes Euler's bits as
    // they are).
    const glm::quat turn = Euler({angleX, 0, 0});
    for (GameObject* roller : {bladesLeft.Get(), bladesRight.Get()}) {
        if (roller) roller->transform().SetLocalRotationAsIs(turn);
    }
    // Lowered after the rotation was written, so the new angle shows one frame later. At 270
    // degrees/s a frame of 0.02 s takes off 5.4 degrees.
    angleX -= speedTurn * dt;

    // A display car that vanished mid-way (destroyed from outside) would hold the machine for
    // ever; it counts as finished instead.
    if (smashStatus >= 1 && smashStatus <= 2 && !currentCar) {
        FinishCar();
        // Going through state 3 lets Open bring back carriers that were already closing. If they
        // never moved, Open ends in this same frame.
        smashStatus = 3;
    }
    if (smashStatus == -1 && cantVehicles > 0) {
        SpawnCar(kCarPosition, glm::vec3(1), kCarEuler);
        smashStatus = 0;
    }
    // With a car present the speed is left alone, so the rollers keep their previous turn during
    // the lift until Shred raises it.
    if (!currentCar) speedTurn = kIdleTurn;
    if (smashStatus == 0) Lift();
    if (smashStatus == 2) Shred(dt);
    if (smashStatus == 3) Open(dt);
}

// Leaves state 0 at once, so the tweens are started only once per car.
void MachineDestroyer::Lift() {
    smashStatus = 1;
    Tweens& tweens = world().tweens();
    if (GameObject* platform = elevador.Get()) tweens.MoveLocalAxis(*platform, Axis::Y, kElevatorTop, 1.0f);
    CarPicker* car = currentCar.Get();
    if (!car) return;  // finished unseen by the check above next frame
    // The tweens belong to the car, so the machine is reached through a handle.
    tweens.MoveLocalAxis(car->gameObject(), Axis::Y, kCarLiftedHeight, 1.0f)
        .OnComplete([machine = Ref<MachineDestroyer>(this)] {
            MachineDestroyer* self = machine.Get();
            CarPicker* lifted = self ? self->currentCar.Get() : nullptr;
            if (!lifted) return;
            Tweens& moves = self->world().tweens();
            // The identity rotation takes out the quarter turn of kCarEuler. It needs 1 s and the
            // move 2 s, so the car is straight before it reaches the rollers.
            moves.RotateLocal(lifted->gameObject(), glm::quat(1, 0, 0, 0), 1.0f);
            moves.MoveLocal(lifted->gameObject(), kShredPosition, 2.0f).OnComplete([machine] {
                MachineDestroyer* ready = machine.Get();
                // A completion that comes after the machine has left the lifting state must not
                // start shredding.
                if (!ready || ready->smashStatus != 1) return;
                ready->smashStatus = 2;
                if (GameObject* platform = ready->elevador.Get())
                    ready->world().tweens().MoveLocalAxis(*platform, Axis::Y, 0.0f, 1.0f);
            });
        });
}

void MachineDestroyer::Shred(float dt) {
    speedTurn = kShredTurn;
    PlaySparks(fxSparksLeft.Get(), fxSparksRight.Get(), true);
    // With dt 0.02 and a speed of 2 the step is 0.02. The clamp keeps a very long frame from going
    // past the closed position.
    const float t = std::clamp(dt * 0.5f * GetSpeed(), 0.0f, 1.0f);
    // Shred runs every frame, but the endless vibration may be started only once per car; the flag
    // sees to that.
    if (!_isAnimBlade) {
        for (GameObject* carrier : {bladesBaseLeft.Get(), bladesBaseRight.Get()}) {
            if (carrier) world().tweens().MoveLocalAxis(*carrier, Axis::Y, kVibrationHeight, 0.05f).SetLoopPingPong();
        }
        _isAnimBlade = true;
    }
    MoveLocalToward(bladesBaseLeft.Get(), posBladesLeftEnd, t);
    MoveLocalToward(bladesBaseRight.Get(), posBladesRightEnd, t);
    // The car is used unchecked here: Update has already moved state 2 on to 3 if it was gone.
    if (!currentCar->Destroying(t)) return;
    PlaySparks(fxSparksLeft.Get(), fxSparksRight.Get(), false);
    // The vibration has no end of its own and would go on pulling at the carriers while Open moves
    // them.
    for (GameObject* carrier : {bladesBaseLeft.Get(), bladesBaseRight.Get()}) {
        if (carrier) world().tweens().Cancel(*carrier);
    }
    _isAnimBlade = false;
    FinishCar();
    smashStatus = 3;
}

void MachineDestroyer::Open(float dt) {
    const float t = std::clamp(dt * GetSpeed(), 0.0f, 1.0f);
    MoveLocalToward(bladesBaseLeft.Get(), posBladesLeftIni, t);
    MoveLocalToward(bladesBaseRight.Get(), posBladesRightIni, t);
    const GameObject* left = bladesBaseLeft.Get();
    // Dividing by the open z makes the share positive on either side of zero: with an open z of
    // -2, a carrier at -1.8 gives 90 and waits, one at -1.95 gives 97.5 and is done.
    if (left && posBladesLeftIni.z != 0.0f &&
        left->transform().localPosition().z * 100.0f / posBladesLeftIni.z <= kOpenShare)
        return;
    smashStatus = -1;
    // Puts both carriers exactly on their open positions, so the last few percent are not carried
    // over into the next car.
    if (GameObject* carrier = bladesBaseLeft.Get()) carrier->transform().SetLocalPosition(posBladesLeftIni);
    if (GameObject* carrier = bladesBaseRight.Get()) carrier->transform().SetLocalPosition(posBladesRightIni);
}

}  // namespace wl
