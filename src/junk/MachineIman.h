#pragma once
// MachineIman: the magnet machine. A magnet lifts each delivered vehicle and drops it between two
// turning rollers that press it flat. It pays for every vehicle on arrival and a small bonus when
// a vehicle is finished; it is the only machine with a capacity (50).
//
// Delivering (the vehicles' unloading): ask IsFull() and _isUnlocked first, then
//   machine.IncCantVehicles(); machine.vehicleColors.push_back(color); machine.vehicleTypes.push_back(type);
// The two lists work as stacks: the display car takes the entries appended last.
//
// Start: pile models collected, levels read, unlocked look shown. Every frame: the label, the
// rollers, and one processing state machine (smashStatus):
//   -1 idle -> 1 car spawned -> 2 waiting 2.5 s -> 3 -> 4 held by the magnet, 3 s -> 5
//   -> 6 moving to the rollers, 0.5 s -> 7 crushing -> -1.
// Several of these steps can pass in one frame; the timed ones are delayed actions of this component.
//
// Scene-given (set before Awake): carSmash (a display-car template with a CarPicker),
// containerIman, fxSparksA, fxSparksB, vehiclePositions[3], animator, bladesLeft, bladesRight,
// pileOfCars, UnlockedObject, LockedObject, bgRectangleUI, textUI and the three label colours.
// A missing one is skipped (logged once at start); the counting and paying work without looks.
// The machine is the scene's upgrade subject for TriggerMachineType::Iman in GameServices.

#include "core/CarType.h"
#include "core/LabelText.h"
#include "core/UpgradeSubject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace wl {

class Animator;
class CarPicker;
class GameObject;
class Image;
class Label;
class ParticleEffect;

class MachineIman : public Component, public UpgradeSubject {
public:
    static inline Ref<MachineIman> Instance;

    /// Vehicles received and not yet finished, the one in the machine included.
    int cantVehicles = 0;
    /// Vehicles received since the machine was made (the run's charts count them).
    int vehiclesReceived = 0;
    std::vector<int> vehicleColors;
    std::vector<CarType> vehicleTypes;
    std::string carSmash;
    Ref<GameObject> containerIman;
    Ref<ParticleEffect> fxSparksA;
    Ref<ParticleEffect> fxSparksB;
    /// [0] the spawn point, [1] the hold point under the magnet (a child of containerIman),
    /// [2] the point between the rollers.
    std::array<Ref<GameObject>, 3> vehiclePositions;
    /// Driven by the integer parameter "state": 0 spawned, 1 magnet down, 2 magnet holds, 3 done.
    Ref<Animator> animator;
    Ref<GameObject> bladesLeft;
    Ref<GameObject> bladesRight;
    Ref<GameObject> pileOfCars;
    std::vector<Ref<GameObject>> pileCarsList;
    /// Roller speed, degrees per second: 30 idle, 270 while a vehicle goes through.
    float speedTurn = 30.0f;
    float angleX = 0.0f;
    Ref<CarPicker> currentCar;
    int smashStatus = -1;
    Ref<GameObject> UnlockedObject;
    Ref<GameObject> LockedObject;
    /// 1: unlocked; the vehicles deliver only then.
    int _isUnlocked = 0;
    Ref<Image> bgRectangleUI;
    Ref<Label> textUI;
    glm::vec4 colorLocked{0.45f, 0.45f, 0.45f, 1.0f};
    glm::vec4 colorAvailable{0.16f, 0.62f, 0.25f, 1.0f};
    glm::vec4 colorFull{0.85f, 0.18f, 0.15f, 1.0f};
    int levelCapacity = 0;
    int levelSpeed = 0;
    int levelEarnings = 0;
    /// Only its length matters: the capacity level sits at its last index, so it is always complete.
    static constexpr std::array<int, 21> capacityValues{50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50,
                                                        50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
    static constexpr std::array<float, 11> speedValues{1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f,
                                                       2.2f, 2.4f, 2.6f, 2.8f, 3.0f};
    static constexpr std::array<int, 11> earningsValues{15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    static constexpr std::array<int, 11> bonusValues{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    /// The price of level i is element i.
    static constexpr std::array<int, 11> speedPrices{0, 50, 100, 200, 400, 600, 1000, 2500, 5000, 10000, 20000};
    static constexpr std::array<int, 11> earningsPrices{0,    500,  1000,  2000,  4000, 5000,
                                                        8000, 9000, 10000, 15000, 20000};

    /// Receives one vehicle: the lot count drops, the machine's rises, a light pulse, the
    /// flying-cash effect over the player, GetEarnings() paid one unit every 0.1 s, the pile refreshed.
    void IncCantVehicles();
    int GetCantVehicles() const { return cantVehicles; }
    int GetCapacity() const;
    bool IsFull() const { return cantVehicles >= GetCapacity(); }
    float GetSpeed() const;
    /// Cash per vehicle: the earnings level's value times the game controller's multiplier.
    int GetEarnings() const override;
    /// Cash per finished vehicle, whatever the level or multiplier.
    int GetBonusEarnings() const override { return bonusValues[0]; }
    int GetWaitingVehicles() const override { return cantVehicles; }

    // Upgrades: the price of the next level (-1 at the top), its description, and buying it.
    // The capacity item is complete from the start: its level sits at the top of its table.
    int GetPriceCapacity() const { return Price(UpgradeStat::Capacity); }
    int GetPriceSpeed() const { return Price(UpgradeStat::Speed); }
    int GetPriceEarnings() const { return Price(UpgradeStat::Earnings); }
    std::string GetTextCapacityUpgrade() const { return Text(UpgradeStat::Capacity); }
    std::string GetTextSpeedUpgrade() const { return Text(UpgradeStat::Speed); }
    std::string GetTextEarningsUpgrade() const { return Text(UpgradeStat::Earnings); }
    void UpgradeCapacity(bool isFree);
    void UpgradeSpeed(bool isFree);
    void UpgradeEarnings(bool isFree);
    /// Reads the levels from the preferences; a level beyond its table is cut back and stored.
    void Upgrade();

    // UpgradeSubject: capacity, speed and earnings.
    const UpgradeTrack* Track(UpgradeStat stat) const override;
    int Level(UpgradeStat stat) const override;
    void Buy(UpgradeStat stat, bool isFree) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RefreshPile();
    void UpdateLabel();
    void TurnRollers(float dt);
    void Process(float dt);
    void SpawnCar();
    void HoldCar();
    void DropCar();
    void StartCrushing();
    void FinishCar();
    void SetState(int state);

    LabelText<int, int> labelText_;
};

}  // namespace wl
