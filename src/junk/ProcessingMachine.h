#pragma once
// ProcessingMachine: what the smasher and the destroyer share. A delivering vehicle hands a car
// over with
//   machine.IncCantVehicles(); machine.vehicleColors.push_back(color); machine.vehicleTypes.push_back(type);
// The machine pays for it on arrival (a light pulse, the flying cash over the player, its
// earnings one unit every 0.1 s), queues it, and its own state machine then processes the queue
// one display car at a time. The two lists work as stacks: the display car takes the entries
// appended last, and a finished car removes the last entries.
//
// It sells speed and earnings (a track each) and registers as the scene's upgrade subject for
// its TriggerMachineType in GameServices.
//
// Pile: model i of pileOfCars is shown while i + 1 is below both the number of models and the
// queue, so the last model never shows; refreshed at start, on each arrival and when a car is
// spawned into the machine, not when one is finished.
//
// Scene-given (set before Awake): carSmash (a display-car template with a CarPicker), pileOfCars,
// bgRectangleUI, textUI and the label colours. A missing one is skipped; counting and paying work
// without looks.

#include "core/CarType.h"
#include "core/EventsManager.h"
#include "core/UpgradeSubject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <span>
#include <string>
#include <vector>

namespace wl {

class CarPicker;
class GameObject;
class Image;
class Label;
class World;
class ParticleEffect;

class ProcessingMachine : public Component, public UpgradeSubject {
public:
    /// Vehicles received and not yet finished, the one in the machine included.
    int cantVehicles = 0;
    /// Vehicles received since the machine was made (the run's charts count them).
    int vehiclesReceived = 0;
    std::vector<int> vehicleColors;
    std::vector<CarType> vehicleTypes;
    std::string carSmash;
    Ref<GameObject> pileOfCars;
    std::vector<Ref<GameObject>> pileCarsList;
    Ref<CarPicker> currentCar;
    /// Step of the processing; -1 idle.
    int smashStatus = -1;
    Ref<Image> bgRectangleUI;
    Ref<Label> textUI;
    glm::vec4 colorLocked{0.45f, 0.45f, 0.45f, 1.0f};
    glm::vec4 colorAvailable{0.16f, 0.62f, 0.25f, 1.0f};
    glm::vec4 colorFull{0.85f, 0.18f, 0.15f, 1.0f};
    int levelSpeed = 0;
    int levelEarnings = 0;

    /// Receives one vehicle: the lot count drops, the queue grows, it is paid, the pile refreshed.
    void IncCantVehicles();
    /// What every machine does for a vehicle that arrives: one off the lot's count, a light
    /// pulse, the flying cash over the player (over `machine` without one), `earnings` paid one
    /// unit every 0.1 s.
    static void PayOnArrival(World& world, glm::vec3 machine, int earnings);
    int GetCantVehicles() const { return cantVehicles; }
    /// The processing speed factor of the speed level.
    float GetSpeed() const;
    /// Cash per vehicle: the earnings level's value times the game controller's multiplier.
    int GetEarnings() const override;
    /// Cash per finished vehicle, whatever the level or multiplier.
    int GetBonusEarnings() const override { return tables_.bonus; }

    // Upgrades: the price of the next level (-1 at the top), its description, and buying it.
    int GetPriceSpeed() const { return Price(UpgradeStat::Speed); }
    int GetPriceEarnings() const { return Price(UpgradeStat::Earnings); }
    std::string GetTextSpeedUpgrade() const { return Text(UpgradeStat::Speed); }
    std::string GetTextEarningsUpgrade() const { return Text(UpgradeStat::Earnings); }
    void UpgradeSpeed(bool isFree) { Buy(UpgradeStat::Speed, isFree); }
    void UpgradeEarnings(bool isFree) { Buy(UpgradeStat::Earnings, isFree); }
    /// Reads the levels from the preferences; a level beyond its table is cut back and stored.
    void Upgrade();

    // UpgradeSubject: speed and earnings.
    const UpgradeTrack* Track(UpgradeStat stat) const override;
    int Level(UpgradeStat stat) const override;
    void Buy(UpgradeStat stat, bool isFree) override;

    void Awake() override;
    void OnDestroy() override;

protected:
    struct Tables {
        EventsManager::TriggerMachineType type;
        const UpgradeTrack& speed;
        const UpgradeTrack& earnings;
        std::span<const float> speedValues;
        std::span<const int> earningsValues;
        int bonus;
    };
    explicit ProcessingMachine(const Tables& tables) : tables_(tables) {}

    /// Collects the pile's models, refreshes the pile and reads the levels (the start of both machines).
    void StartQueue();
    void RefreshPile();
    /// The next display car, a child of the machine at the given local placement, dressed as the
    /// last queued vehicle; currentCar (none when the template is missing).
    CarPicker* SpawnCar(glm::vec3 localPosition, glm::vec3 localScale, glm::vec3 localEuler);
    /// The car in the machine is done: it leaves the queue and its entries leave the lists.
    void FinishCar();

    /// value moved the fraction t of the way to target, per component.
    static glm::vec3 Approach(glm::vec3 value, glm::vec3 target, float t) { return value + (target - value) * t; }
    static void MoveLocalToward(GameObject* object, glm::vec3 target, float t);
    static void ScaleToward(GameObject* object, glm::vec3 target, float t);
    /// Both spark effects on (started once, not restarted every frame) or off.
    static void PlaySparks(ParticleEffect* left, ParticleEffect* right, bool on);

private:
    Tables tables_;
};

}  // namespace wl
