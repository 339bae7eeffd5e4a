#pragma once
// GameController: the hub of one level (or bonus) scene. It owns the cash and the only operations
// that change it, the level number and the scene rotation, the unlock rules, the worker upgrade
// tables, the graphics and haptics switches, the lot's save record and the end-of-level watch.
//
// Creation: Instance, tween capacity, "UI/CashFast", stored cash; outside bonus scenes also the
// player, the vehicle chooser area, the stored level and the save record.
// Start: stored switches, settings applied, banner, bus handlers, level announcements,
// notifications, the 3 s autosave, and outside bonus scenes the upgrade zones and the HUD.
// Every frame (not in bonus scenes): once the 2 s grace is over, a lot that stays clear for more
// than 1 s ends the level (sequences stop, the map zone shows 1.5 s later).
//
// It also sells the hired workers' capacity and speed (GameServices::workerUpgrades).
//
// Cash is a 32-bit count; every change saturates at the ends of its range instead of wrapping.
// Spending stores the new balance at once, in the same preferences write as what was bought.
// Values read from the preferences are held inside the tables they index.

#include "core/EventsManager.h"
#include "core/SOLevelTasks.h"
#include "core/SaveData.h"
#include "core/UpgradeSubject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sequence/Sequence.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace wl {

class Camera;
class GameObject;

class GameController : public Component, public UpgradeSubject {
public:
    static inline Ref<GameController> Instance;
    /// The eight level scenes in rotation order.
    static const std::vector<std::string> levelNames;

    // Scene-given templates (resource paths); an empty one is skipped.
    std::string UICanvasUpgrades;
    std::string UIChooserForkLift;
    std::string UIChooserBigForkLift;
    std::string UIChooserShrederer;
    std::string UIMachineCrusher;
    std::string UIMachineShatter;
    std::string UIPopupIman;
    std::string UIPopupBigForkLift;
    /// The scene's main camera.
    Ref<Camera> mainCamera;
    std::string CashGroup;

    int multiplier = 1;
    std::string CashFast;
    int totalVehicles = 0;
    int cantVehicles = 0;
    bool isGameOver = false;
    float waitForLoading = 2.0f;
    int level = 1;
    int cash = 0;
    float countGameOver = 1.0f;
    int isTruckBigForkLiftOn = 0;
    wl::SaveData saveData;
    int configAntiAliasing = 0;
    int configHaptics = 1;
    int configShadows = 0;
    int contBonusLevel = 0;
    int bonusFreeUsed = 0;
    int hiredShreddingMachine = 0;
    int hiredWorkers = 0;
    bool isBonusGame = false;
    static constexpr std::array<int, 21> workerCapacityValues{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                                              16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    static constexpr std::array<float, 11> workerSpeedValues{4.0f, 4.5f, 5.0f, 5.5f, 6.0f, 6.5f, 7.0f, 7.5f, 8.0f, 8.5f, 9.0f};
    static constexpr std::array<int, 21> workerCapacityPrices{0,    500,   1000,  2000,  3000,  4000,  5000,
                                                              6000, 7000,  8000,  9000,  10000, 12000, 14000,
                                                              16000, 18000, 20000, 25000, 30000, 35000, 400000};
    static constexpr std::array<int, 11> workerSpeedPrices{0, 500, 1000, 2000, 3000, 5000, 10000, 15000, 20000, 25000, 30000};
    int levelWorkersCapacity = 0;
    int levelWorkersSpeed = 0;
    /// The level's tasks (scene-given); none: the level has no task list.
    std::optional<SOLevelTasks> levelTasks;

    // Cash.
    int GetCash() const { return cash; }
    /// Adds `value` one unit at a time, one every 0.1 s, each raising ActionCashChanged.
    void AddCash(int value);
    Sequence AddCashDelay(int value);
    void AddCashFast(int value);
    /// Takes `value` (callers check the balance first) with a light haptic pulse, and stores the
    /// balance now, so a purchase and its price reach the disk together.
    void RemoveCash(int value);

    // Level and bonus bookkeeping.
    int GetLevel() const { return level; }
    void NextLevel();
    int GetContBonusLevel() const { return contBonusLevel; }
    void ResetContBonusLevel();
    int GetBonusFreeUsed() const { return bonusFreeUsed; }
    void UseBonusFree();

    // Unlock rules.
    bool IsMachineUnlocked() const { return level > 1; }
    bool IsCrusherUnlocked() const { return level > 4; }
    bool IsShatterUnlocked() const { return level > 9; }
    bool IsBigForkLiftUnlocked() const;
    void PopupBigForkLift();

    // Workers.
    int GetHiredWorkers() const { return hiredWorkers; }
    void AddHiredWorkers() { ++hiredWorkers; }
    int GetShreddingMachine() const { return hiredShreddingMachine; }
    int GetLevelWorkerCapacity() const { return levelWorkersCapacity; }
    int GetLevelWorkerSpeed() const { return levelWorkersSpeed; }
    int GetWorkersCapacity() const;
    float GetWorkersSpeed() const;
    /// The price of the next level, -1 at the top.
    int GetWorkersPriceCapacity() const;
    int GetWorkersPriceSpeed() const;
    void UpgradeWorkersCapacity(bool isFree);
    void UpgradeWorkersSpeed(bool isFree);
    std::string GetWorkersTextCapacityUpgrade() const;
    std::string GetWorkersTextSpeedUpgrade() const;

    // The workers as an upgrade subject (capacity and speed).
    const UpgradeTrack* Track(UpgradeStat stat) const override;
    int Level(UpgradeStat stat) const override;
    void Buy(UpgradeStat stat, bool isFree) override;

    // Colour counters of the save record (ids 0 to 7; others are ignored).
    void AddPickedColor(int idColor);
    void AddDestroyedColor(int idColor);
    int GetPickedColor(int idColor) const;
    int GetDestroyedColor(int idColor) const;

    // Save record.
    void SaveData();
    void LoadData();

    // Settings.
    void ChangeShadows();
    void SetShadows();
    void ChangeAntialiasing();
    void SetAntiAliasing();
    void ChangeVibration();

    /// Every vehicle runs with turbo wheels, so no speed power-up is ever placed.
    void SpawnPowerup(glm::vec3 /*pos*/) {}

    // Debug operations (the debug panel lists them while a controller lives).
    void DebugChangeCash(int value);
    void DebugResetAll();
    void DebugUnlockAll();
    void DebugLoadLevel(int buildLevel);

    // Bus handlers.
    void OnTriggerVehicleEnters(EventsManager::VehicleType vehicle);
    void OnTriggerMachinesUpgradesEnters(EventsManager::TriggerMachineType type);
    void OnGetMachine(EventsManager::MachineType type);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    Sequence AutoSave(float time);
    Sequence GameOverDelay();
    void RaiseCashChanged();
    void SpawnTemplate(const std::string& path, const char* field);
    void AddDebugCommands();
    void RemoveDebugCommands();
    bool subscribed_ = false;
};

}  // namespace wl
