#pragma once
// MachineDestroyer: an elevator lifts each delivered vehicle into two turning blade rollers whose
// carriers close in and shred it. Locked until level 10 (decided once at start from the game
// controller's level; the vehicles deliver only while GameController::IsShatterUnlocked(), the
// same rule). Queue, pay on arrival, pile and upgrades: ProcessingMachine.h.
//
// Every frame: the label ("VEHICLES\n{0}" on colorAvailable, or "LOCKED" on colorLocked), the
// rollers (local rotation (angleX, 0, 0), angleX -= speedTurn x dt) and one state machine:
//   -1 idle -> 0 car spawned on the elevator -> 1 lifting (1 s up, then 2 s into the rollers)
//   -> 2 shredding -> 3 opening -> -1
// Shredding starts only when the move into the rollers has completed. While shredding the rollers
// turn at 270 degrees/s, the carriers vibrate (local height to 0.8 and back every 0.05 s) and move
// the fraction t = dt x 0.5 x speed towards closed while the car is squeezed
// (CarPicker::Destroying); opening moves them back at twice that until the left carrier's z is
// past 95 % of its open z. Without a car in the machine the rollers turn at 30 degrees/s.
//
// Scene-given (set before Awake), besides ProcessingMachine's: bladesBaseLeft, bladesBaseRight
// (the carriers) with their open and closed local positions, bladesLeft, bladesRight (the
// rollers), elevador, fxSparksLeft, fxSparksRight, UnlockedObject, LockedObject.

#include "core/LabelText.h"
#include "junk/ProcessingMachine.h"

#include <array>

namespace wl {

class ParticleEffect;

class MachineDestroyer : public ProcessingMachine {
public:
    static inline Ref<MachineDestroyer> Instance;

    Ref<GameObject> bladesBaseLeft;
    Ref<GameObject> bladesBaseRight;
    Ref<GameObject> bladesLeft;
    Ref<GameObject> bladesRight;
    Ref<GameObject> elevador;
    glm::vec3 posBladesLeftIni{0};
    glm::vec3 posBladesLeftEnd{0};
    glm::vec3 posBladesRightIni{0};
    glm::vec3 posBladesRightEnd{0};
    Ref<ParticleEffect> fxSparksLeft;
    Ref<ParticleEffect> fxSparksRight;
    /// Roller speed, degrees per second.
    float speedTurn = 3.0f;
    float angleX = 0.0f;
    /// The carriers' vibration runs for the car being shredded.
    bool _isAnimBlade = false;
    Ref<GameObject> UnlockedObject;
    Ref<GameObject> LockedObject;
    /// 1: unlocked (from level 10 on).
    int _isUnlocked = 0;

    static constexpr std::array<float, 11> speedValues{1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f,
                                                       2.2f, 2.4f, 2.6f, 2.8f, 3.0f};
    static constexpr std::array<int, 21> earningsValues{10, 12, 15, 18, 21, 25, 30, 35, 40, 45, 50,
                                                        55, 60, 65, 70, 75, 80, 85, 90, 95, 100};
    static constexpr std::array<int, 11> bonusValues{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    /// The price of level i is element i.
    static constexpr std::array<int, 11> speedPrices{0, 100, 200, 400, 600, 800, 1000, 2000, 3000, 4000, 5000};
    static constexpr std::array<int, 21> earningsPrices{0,    500,  600,  700,   800,   900,   1000,
                                                        1500, 2000, 2500, 3000,  4000,  5000,  6000,
                                                        7000, 8000, 9000, 10000, 11000, 15000, 20000};
    /// Where the display car appears on the elevator, in the machine's space.
    static constexpr glm::vec3 kCarPosition{-9.5f, -0.3f, -0.08f};
    static constexpr glm::vec3 kCarEuler{0, 90, 0};
    /// Between the rollers, where it is shredded.
    static constexpr glm::vec3 kShredPosition{0, 1.91f, 0};

    MachineDestroyer();

    bool IsSubjectUnlocked() const override { return _isUnlocked == 1; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ApplyLock();
    void Lift();
    void Shred(float dt);
    void Open(float dt);

    LabelText<bool, int> labelText_;
};

}  // namespace wl
