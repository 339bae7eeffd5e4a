/*
 * Runs one scene's economy and progress: it reads the stored balance, level and switches, pays
 * cash in and out, watches for a cleared lot and moves on to the next scene. Awake loads cash,
 * level and save record; Start then applies the settings, joins the event hub and starts the
 * autosave, and OnDestroy undoes the registrations. Cash changes go through a 64-bit saturating
 * helper, and most of them announce themselves on the hub so that listeners can refresh. Worker
 * upgrades are delegated to two constant tracks, while this object holds the current levels. Small
 * values live in separate preference keys; lot entries and colour counters travel in one JSON
 * record.
 */
#include "core/GameController.h"

#include "core/FileManager.h"
#include "core/GameServices.h"
#include "core/Res.h"
#include "platform/core/Log.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace wl {
namespace {

constexpr const char* kSaveEntry = "Wrecklot.dat";
// The last valid index, not a count: 21 capacity values give 20, and the 11 speeds below give 10.
constexpr int kTopWorkerCapacity = static_cast<int>(GameController::workerCapacityValues.size()) - 1;
constexpr int kTopWorkerSpeed = static_cast<int>(GameController::workerSpeedValues.size()) - 1;

constexpr UpgradeTrack kWorkerCapacity{{.key = "levelWorkersCapacity",
                                        .top = kTopWorkerCapacity,
                                        .prices = GameController::workerCapacityPrices,
                                        .nextText = "Increase capacity to {0} vehicles",
                                        .shownValues = GameController::workerCapacityValues,
                                        .fullText = "Full capacity"}};
// No shownValues here, since the sentence has no {0} to fill, unlike the capacity text.
constexpr UpgradeTrack kWorkerSpeed{{.key = "levelWorkersSpeed",
                                     .top = kTopWorkerSpeed,
                                     .prices = GameController::workerSpeedPrices,
                                     .nextText = "Increase vehicle speed by 10%",
                                     .fullText = "Full speed"}};

// Callers add or subtract in 64 bits first, so the sum itself cannot overflow: 2147483647 + 1
// arrives here as 2147483648 and is clamped back to 2147483647.
int Saturate(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void SetHapticsOn(bool on) {
    if (Haptics* haptics = Haptics::Current()) haptics->SetEnabled(on);
}

// Must pass before an id is cast to size_t; a negative id would otherwise become a huge index.
bool IsColorId(int idColor) { return idColor >= 0 && idColor < wl::SaveData::kColors; }

}  // namespace

// The preference "lastScene" stores a position in this list, so reordering or inserting names
// changes which scene a stored position leads to.
const std::vector<std::string> GameController::levelNames{"Level01", "Level02b", "Level02", "Level04a",
                                                          "Level03", "Level04",  "Level02a", "Level03a"};

// ---- creation, start, frame, end ------------------------------------------------------------

void GameController::Awake() {
    // The newest controller takes over Instance; RemoveDebugCommands relies on this to tell
    // whether it is still the current one.
    Instance = this;
    GameServices::Of(world()).workerUpgrades.Set(*this, *this);
    world().tweens().Reserve(1200);
    // An empty path doubles as the "not available" mark, so the template is looked up once here.
    CashFast = world().templates().Has("UI/CashFast") ? "UI/CashFast" : "";
    if (CashFast.empty()) Log::Warning("GameController: no template 'UI/CashFast'; the machines pay without it");
    Preferences& prefs = world().preferences();
    cash = prefs.GetInt("cash", 0);
    // A bonus scene skips the stored level and the save record, which is why OnApplicationFocus
    // must not save from one.
    if (!isBonusGame) {
        if (world().templates().Has("Scenario/Player")) {
            if (GameObject* player = world().Instantiate("Scenario/Player")) player->transform().SetPosition({-5.0f, 0.0f, -66.99f});
        } else {
            Log::Warning("GameController: no template 'Scenario/Player'; the scene has no player");
        }
        SpawnTemplate("Scenario/ChooserArea", "Scenario/ChooserArea");
        // A level below 1 (an old or edited preferences file) would fall outside every table.
        level = std::max(1, prefs.GetInt("level", 1));
        // Has to follow the read of level, because LoadData compares the record's lastLevel with
        // it to decide whether the saved cars still apply.
        LoadData();
    }
    mainCamera = Camera::main();
}

void GameController::Start() {
    mainCamera = Camera::main();
    Preferences& prefs = world().preferences();
    isTruckBigForkLiftOn = prefs.GetInt("isTruckBigForkLiftOn", 0);
    configAntiAliasing = prefs.GetInt("configAntiAliasing", 0);
    configShadows = prefs.GetInt("configShadows", 0);
    configHaptics = prefs.GetInt("configHaptics", 1);
    contBonusLevel = prefs.GetInt("contBonusLevel", 1);
    bonusFreeUsed = prefs.GetInt("bonusFreeUsed", 0);
    // Hold brings a stored level back within the track before it is used for prices, texts or
    // values.
    levelWorkersCapacity = kWorkerCapacity.Hold(prefs.GetInt(kWorkerCapacity.key(), 0));
    levelWorkersSpeed = kWorkerSpeed.Hold(prefs.GetInt(kWorkerSpeed.key(), 0));
    multiplier = 1;

    SetHapticsOn(configHaptics == 1);
    SetAntiAliasing();
    SetShadows();
    if (AdvertPlayer* ads = GameServices::Of(world()).adverts.Get()) ads->ShowBanner();

    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionTriggerMachinesUpgradesEnters.Subscribe<&GameController::OnTriggerMachinesUpgradesEnters>(this);
        hub->ActionTriggerVehicleEnters.Subscribe<&GameController::OnTriggerVehicleEnters>(this);
        hub->ActionGetMachine.Subscribe<&GameController::OnGetMachine>(this);
        // Remembered so that OnDestroy unsubscribes only what was really subscribed.
        subscribed_ = true;
    } else {
        Log::Warning("GameController: no EventsManager; the trigger zones will not open panels");
    }

    Res* res = Res::Instance.Get();
    if (!res) Log::Warning("GameController: no Res; announcements, notifications, upgrade zones and HUD are skipped");
    // These announcements depend on the exact level, so they are made whenever a scene starts at
    // 2, 5 or 10, not once the level has been passed.
    if (level == 2) SpawnTemplate(UIPopupIman, "UIPopupIman");
    if (level == 5 && res) res->ShowUIPopupCrusherTruck();
    if (level == 10 && res) res->ShowUIPopupShatter();
    if (res) res->LoadNotificationsCtrl();
    // Starts a chain: each run waits, stores the cash and launches the next run.
    StartSequence(AutoSave(3), "AutoSave");
    if (!isBonusGame && res) {
        res->LoadScenarioUpgradeZones();
        res->ShowGameUI();
    }
    AddDebugCommands();
}

void GameController::Update() {
    if (isBonusGame) return;
    const float dt = world().time().deltaTime();
    // cantVehicles starts at 0, so without this grace period a lot whose vehicles are not counted
    // yet would look clear on the first frame.
    waitForLoading -= dt;
    if (waitForLoading > 0 || isGameOver) return;
    if (cantVehicles <= 0) {
        countGameOver -= dt;
        // The countdown starts at 1 s and must drop below zero. With frames of 0.25 s it stands at
        // exactly 0 after four clear frames, and the fifth ends the level.
        if (countGameOver < 0) {
            isGameOver = true;
            // The order matters: stopping after the start would also stop GameOverDelay. The stop
            // ends the autosave chain too; OnDestroy still stores the cash.
            StopAllSequences();
            StartSequence(GameOverDelay(), "GameOverDelay");
        }
    } else {
        // Only an unbroken clear spell counts: 0.6 s clear, one vehicle back, then another 0.6 s
        // does not end the level.
        countGameOver = 1.0f;
    }
}

Sequence GameController::AutoSave(float time) {
    co_await Wait(time);
    world().preferences().SetInt("cash", cash);
    // One line every 3 s: what a kill may lose is the cash earned since the last of them.
    Log::Info("Autosave: cash {}", cash);
    StartSequence(AutoSave(3), "AutoSave");
}

Sequence GameController::GameOverDelay() {
    co_await Wait(1.5f);
    if (LevelEnd* mapZone = GameServices::Of(world()).mapZone.Get()) {
        mapZone->ShowMapZone();
    } else {
        Log::Warning("GameController: the lot is clear but no map zone is linked to end the level");
    }
}

void GameController::OnApplicationFocus(bool hasFocus) {
    // Leaving a bonus scene must not write the record: it was never loaded there, so its default
    // contents would replace the stored counters.
    if (!hasFocus && !isBonusGame) SaveData();
}

void GameController::OnDestroy() {
    GameServices::Of(world()).workerUpgrades.Clear(*this);
    world().preferences().SetInt("cash", cash);
    // The hub may already be gone during teardown, so it is fetched again instead of being assumed
    // alive. Handlers are bound to this object and must be removed before it dies.
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_) {
        hub->ActionTriggerMachinesUpgradesEnters.Unsubscribe<&GameController::OnTriggerMachinesUpgradesEnters>(this);
        hub->ActionTriggerVehicleEnters.Unsubscribe<&GameController::OnTriggerVehicleEnters>(this);
        hub->ActionGetMachine.Unsubscribe<&GameController::OnGetMachine>(this);
    }
    subscribed_ = false;
    StopAllSequences();
    RemoveDebugCommands();
}

// ---- cash -----------------------------------------------------------------------------------

void GameController::RaiseCashChanged() {
    // Without a hub the balance still changes; only the announcement is dropped.
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnCashChanged();
}

void GameController::AddCash(int value) { StartSequence(AddCashDelay(value), "AddCashDelay"); }

// Each unit is added before its wait, so 50 units take about 5 s and listeners hear 50 changes. A
// value of zero or less adds nothing.
Sequence GameController::AddCashDelay(int value) {
    for (int i = 0; i < value; ++i) {
        cash = Saturate(int64_t{cash} + 1);
        RaiseCashChanged();
        co_await Wait(0.1f);
    }
}

// The whole sum lands at once with a single announcement. It is not written here; the autosave or
// another store of the cash does that.
void GameController::AddCashFast(int value) {
    cash = Saturate(int64_t{cash} + value);
    RaiseCashChanged();
}

void GameController::RemoveCash(int value) {
    if (Haptics* haptics = Haptics::Current()) haptics->LightImpact();
    cash = Saturate(int64_t{cash} - value);
    // Stored before the event is raised, so handlers run with the preference and the field already
    // in agreement.
    world().preferences().SetInt("cash", cash);
    RaiseCashChanged();
}

// ---- level and bonus ------------------------------------------------------------------------

void GameController::NextLevel() {
    if (AdvertPlayer* ads = GameServices::Of(world()).adverts.Get()) ads->ShowInterstitial();
    Preferences& prefs = world().preferences();
    contBonusLevel = Saturate(int64_t{contBonusLevel} + 1);
    prefs.SetInt("contBonusLevel", contBonusLevel);
    // The level number keeps climbing while the scenes repeat, so it cannot be derived from the
    // scene index.
    level = Saturate(int64_t{level} + 1);
    prefs.SetInt("level", level);
    const int count = static_cast<int>(levelNames.size());
    // A stored index outside the list (an old or edited file) is held inside it.
    int next = std::clamp(prefs.GetInt("lastScene", 0), 0, count - 1) + 1;
    // Wraps after the last of the eight scenes: a stored 7 gives 8, which becomes 0. With nothing
    // stored, 0 gives 1, so the first advance loads "Level02b".
    if (next >= count) next = 0;
    prefs.SetInt("lastScene", next);
    // Comes last, since the next scene's controller reads the level from the preferences written
    // above.
    world().LoadScene(levelNames[static_cast<size_t>(next)]);
}

void GameController::ResetContBonusLevel() {
    contBonusLevel = 0;
    world().preferences().SetInt("contBonusLevel", 0);
}

void GameController::UseBonusFree() {
    bonusFreeUsed = 1;
    world().preferences().SetInt("bonusFreeUsed", 1);
}

bool GameController::IsBigForkLiftUnlocked() const {
    // No forklift in the scene reads as capacity level 0.
    const UpgradeSubject* forkLift = GameServices::Of(world()).Subject(EventsManager::VehicleType::ForkLift).Get();
    // Either route is enough: capacity level 10 on the forklift, or the stored flag, which keeps
    // the unlock regardless of the forklift in the scene.
    return (forkLift ? forkLift->Level(UpgradeStat::Capacity) : 0) >= 10 || isTruckBigForkLiftOn == 1;
}

void GameController::PopupBigForkLift() {
    SpawnTemplate(UIPopupBigForkLift, "UIPopupBigForkLift");
    isTruckBigForkLiftOn = 1;
    world().preferences().SetInt("isTruckBigForkLiftOn", 1);
}

// ---- workers --------------------------------------------------------------------------------

int GameController::GetWorkersCapacity() const {
    // The level fields are public, so the index is clamped again here. Level 3 gives a capacity of
    // 8.
    return workerCapacityValues[static_cast<size_t>(std::clamp(levelWorkersCapacity, 0, kTopWorkerCapacity))];
}

float GameController::GetWorkersSpeed() const {
    return workerSpeedValues[static_cast<size_t>(std::clamp(levelWorkersSpeed, 0, kTopWorkerSpeed))];
}

int GameController::GetWorkersPriceCapacity() const { return kWorkerCapacity.Price(levelWorkersCapacity); }

int GameController::GetWorkersPriceSpeed() const { return kWorkerSpeed.Price(levelWorkersSpeed); }

void GameController::UpgradeWorkersCapacity(bool isFree) {
    // The track handles the purchase and returns the level to hold from now on, so the result must
    // be assigned back.
    levelWorkersCapacity = kWorkerCapacity.Buy(world(), levelWorkersCapacity, isFree);
}

void GameController::UpgradeWorkersSpeed(bool isFree) { levelWorkersSpeed = kWorkerSpeed.Buy(world(), levelWorkersSpeed, isFree); }

std::string GameController::GetWorkersTextCapacityUpgrade() const { return kWorkerCapacity.Text(levelWorkersCapacity); }

std::string GameController::GetWorkersTextSpeedUpgrade() const { return kWorkerSpeed.Text(levelWorkersSpeed); }

// The returned pointers refer to constants that live as long as the program, so callers may keep
// them. A null result means the workers do not offer that stat.
const UpgradeTrack* GameController::Track(UpgradeStat stat) const {
    if (stat == UpgradeStat::Capacity) return &kWorkerCapacity;
    return stat == UpgradeStat::Speed ? &kWorkerSpeed : nullptr;
}

int GameController::Level(UpgradeStat stat) const {
    // Everything except Capacity reads as the speed level; Track is the call that tells whether a
    // stat is offered at all.
    return stat == UpgradeStat::Capacity ? levelWorkersCapacity : levelWorkersSpeed;
}

void GameController::Buy(UpgradeStat stat, bool isFree) {
    if (stat == UpgradeStat::Capacity) UpgradeWorkersCapacity(isFree);
    if (stat == UpgradeStat::Speed) UpgradeWorkersSpeed(isFree);
}

// ---- colour counters ------------------------------------------------------------------------

void GameController::AddPickedColor(int idColor) {
    if (!IsColorId(idColor)) {
        Log::Warning("GameController: colour id {} is outside 0 to 7; not counted", idColor);
        return;
    }
    // A reference into the record, so the new count is in place for the next SaveData; nothing is
    // written to the store here.
    int& count = saveData.pickedColors[static_cast<size_t>(idColor)];
    count = Saturate(int64_t{count} + 1);
}

void GameController::AddDestroyedColor(int idColor) {
    if (!IsColorId(idColor)) {
        Log::Warning("GameController: colour id {} is outside 0 to 7; not counted", idColor);
        return;
    }
    int& count = saveData.destroyedColors[static_cast<size_t>(idColor)];
    count = Saturate(int64_t{count} + 1);
}

int GameController::GetPickedColor(int idColor) const {
    // An unknown id reads as 0 without a warning, unlike the adding methods.
    return IsColorId(idColor) ? saveData.pickedColors[static_cast<size_t>(idColor)] : 0;
}

int GameController::GetDestroyedColor(int idColor) const {
    return IsColorId(idColor) ? saveData.destroyedColors[static_cast<size_t>(idColor)] : 0;
}

// ---- save record ----------------------------------------------------------------------------

void GameController::SaveData() {
    world().preferences().SetInt("cash", cash);
    // Stamps the record with the level its cars belong to; LoadData checks this stamp.
    saveData.lastLevel = level;
    // A scene without a lot keeps the entries it read, so a save there loses nothing.
    if (const SavedLot* lot = GameServices::Of(world()).lot.Get()) saveData.junkCars = lot->GetSavedCars();
    FileManager::WriteToFile(kSaveEntry, saveData.ToJson());
    Log::Info("Data saved");
}

void GameController::LoadData() {
    std::string text;
    FileManager::LoadFromFile(kSaveEntry, text);
    // Inside this class SaveData names the method, so the type needs its wl:: prefix. Starting
    // from a fresh record keeps earlier in-memory contents from mixing with what is loaded.
    saveData = wl::SaveData{};
    saveData.LoadFromJson(text);
    // Cars saved at level 4 mean nothing once NextLevel has made it 5, so only they are dropped;
    // the colour counters carry over.
    if (saveData.lastLevel != level) {
        Log::Info("Not the same so clear it");
        saveData.junkCars.clear();
    } else {
        Log::Info("[****] {},{}", saveData.lastLevel, level);
    }
}

// ---- settings -------------------------------------------------------------------------------

void GameController::ChangeShadows() {
    // Any value other than 1 counts as off and turns into 1. This flips and stores the switch
    // only; SetShadows is what applies it to the rendering quality, and antialiasing is split the
    // same way.
    configShadows = configShadows == 1 ? 0 : 1;
    world().preferences().SetInt("configShadows", configShadows);
}

void GameController::SetShadows() { world().quality().shadows = configShadows == 1; }

void GameController::ChangeAntialiasing() {
    configAntiAliasing = configAntiAliasing == 1 ? 0 : 1;
    world().preferences().SetInt("configAntiAliasing", configAntiAliasing);
}

void GameController::SetAntiAliasing() { world().quality().antiAliasing = configAntiAliasing == 1 ? 2 : 0; }

void GameController::ChangeVibration() {
    configHaptics = configHaptics == 1 ? 0 : 1;
    // Unlike the graphics switches, this one takes effect at once.
    SetHapticsOn(configHaptics == 1);
    world().preferences().SetInt("configHaptics", configHaptics);
}

// ---- debug ----------------------------------------------------------------------------------

void GameController::DebugChangeCash(int value) {
    // Replaces the balance instead of adding to it, and leaves storing to the next autosave or
    // other write.
    cash = value;
    RaiseCashChanged();
}

// Reloads the running scene; no preference is erased here.
void GameController::DebugResetAll() { world().LoadScene(world().sceneName()); }

void GameController::DebugUnlockAll() {
    // 11 is above every level threshold in the unlock rules (1, 4 and 9). It is set in memory
    // only, whereas the big forklift flag is also stored.
    level = 11;
    isTruckBigForkLiftOn = 1;
    world().preferences().SetInt("isTruckBigForkLiftOn", 1);
}

void GameController::DebugLoadLevel(int buildLevel) { world().LoadScene(buildLevel); }

void GameController::AddDebugCommands() {
    // The commands reach the controller through Instance, so they never outlive it.
    DebugCommands& commands = world().debugCommands();
    commands.AddWithInt("DebugChangeCash", [](int value) { if (Instance) Instance->DebugChangeCash(value); }, 10000);
    commands.Add("DebugResetAll", [] { if (Instance) Instance->DebugResetAll(); });
    commands.Add("DebugUnlockAll", [] { if (Instance) Instance->DebugUnlockAll(); });
    commands.AddWithInt("DebugLoadLevel", [](int buildLevel) { if (Instance) Instance->DebugLoadLevel(buildLevel); }, 1);
}

void GameController::RemoveDebugCommands() {
    if (Instance.Get() != this && Instance) return;  // a newer controller owns the commands now
    DebugCommands& commands = world().debugCommands();
    // These labels must match the ones in AddDebugCommands exactly, or a command would stay listed
    // after its controller is gone.
    for (const char* label : {"DebugChangeCash", "DebugResetAll", "DebugUnlockAll", "DebugLoadLevel"}) commands.Remove(label);
}

// ---- bus handlers ---------------------------------------------------------------------------

void GameController::OnTriggerVehicleEnters(EventsManager::VehicleType vehicle) {
    using VehicleType = EventsManager::VehicleType;
    switch (vehicle) {
        case VehicleType::ForkLift: SpawnTemplate(UIChooserForkLift, "UIChooserForkLift"); break;
        case VehicleType::ShredererTruck: SpawnTemplate(UIChooserShrederer, "UIChooserShrederer"); break;
        case VehicleType::BigForkLift: SpawnTemplate(UIChooserBigForkLift, "UIChooserBigForkLift"); break;
        case VehicleType::SuperForkLift:
            // This chooser comes from Res, not from a template path of the scene, so without a Res
            // nothing opens.
            if (Res* res = Res::Instance.Get()) res->SpawnUIChooserSuperForklift();
            break;
        case VehicleType::Walk:
        case VehicleType::Bulldozer: break;
    }
}

void GameController::OnTriggerMachinesUpgradesEnters(EventsManager::TriggerMachineType type) {
    using TriggerMachineType = EventsManager::TriggerMachineType;
    switch (type) {
        case TriggerMachineType::Upgrades: SpawnTemplate(UICanvasUpgrades, "UICanvasUpgrades"); break;
        case TriggerMachineType::Smasher: SpawnTemplate(UIMachineCrusher, "UIMachineCrusher"); break;
        case TriggerMachineType::Destroyer: SpawnTemplate(UIMachineShatter, "UIMachineShatter"); break;
        case TriggerMachineType::Iman: break;
    }
}

void GameController::OnGetMachine(EventsManager::MachineType type) {
    if (type == EventsManager::MachineType::ImanShreder) ++hiredShreddingMachine;
}

// The field argument serves only the warning, which tells an unset path ("UIPopupIman has no
// template; skipped") from a path that names no known template, where the path is quoted as well.
void GameController::SpawnTemplate(const std::string& path, const char* field) {
    if (path.empty() || !world().templates().Has(path)) {
        Log::Warning("GameController: {} has no template{}; skipped", field, path.empty() ? "" : fmt::format(" '{}'", path));
        return;
    }
    world().Instantiate(path);
}

}  // namespace wl
