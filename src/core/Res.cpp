/*
 * Resolves template paths once at start-up and spawns from them on request. Awake fills the path
 * fields through Load, which leaves a field empty and notes the path when no template is
 * registered under it. The spawning operations test for that empty field first, so a missing
 * template costs a warning and a skipped spawn. The vehicle getters go through Pick instead, which
 * returns a path and leaves creating the object to the caller.
 */
#include "core/Res.h"

#include "core/LongLivedService.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

#include <fmt/ranges.h>

namespace wl {
namespace {

// Pick returns a reference, so its answer for an empty list must be an object that outlives the
// call.
const std::string kNone;

}  // namespace

void Res::Awake() {
    // A duplicate stops here, before any lookup, so it neither fills its fields nor repeats the
    // warning about missing templates.
    if (!ClaimLongLivedInstance(*this, Instance)) return;
    LoadModels(cars, {"Car_Blue", "Car_Pink", "Car_Red", "Car_Taxi"});
    LoadModels(f1, {"F1_Blue", "F1_Mint", "F1_Red", "F1_Yellow"});
    LoadModels(sport, {"Sport_Purple", "Sport_Yellow"});
    LoadModels(truck, {"Truck_Blue", "Truck_Gray", "Truck_Orange", "Truck_Red", "Truck_Yellow"});
    LoadModels(van, {"Van_Blue", "Van_Purple", "Van_Yellow"});
    LoadModels(galileo, {"Galileo_Blue", "Galileo_Green", "Galileo_Red", "Galileo_Yellow"});
    upgradeZoneSmasher = Load("Scenario/UpgradeZoneSmasher");
    upgradeZoneShatter = Load("Scenario/UpgradeZoneShatter");
    uiPopupOutOfFuel = Load("UI/UIPopupOutOfFuel");
    uiPopupDoubleMoney = Load("UI/UIDoubleMoney");
    notificationsCtrl = Load("NotificationsCtrl");
    uiGameUI = Load("UI/GameUI");
    uiPopupCrusherTruck = Load("UI/UIPopupCrusherTruck");
    uiPopupShatter = Load("UI/UIPopupShatter");
    uiPowerUpSpeed = Load("UI/UIPowerUpSpeed");
    uiConfig = Load("UI/UIConfig");
    uiCanvasGetWorker = Load("UI/CanvasGetWorker");
    uiChooserSuperForklift = Load("UI/UIChooserSuperForklift");
    uiTasksUI = Load("UI/TasksUI");
    fxUpgrade = Load("FX/fxUpgrade");
    powerUpSpeed = Load("PowerUp/Speed");
    uiPopupSmallCash = Load("UI/UIPopupSmallCash");
    uiPopupBigCash = Load("UI/UIPopupBigCash");
    uiCanvasBonus = Load("UI/CanvasBonus");
    uiPopupBonusCash = Load("UI/UIPopupBonusCash");
    canvasBonusCompleted = Load("UI/CanvasBonusCompleted");
    gameMap = Load("UI/GameMap");
    score = Load("Score");
    workerTruck = Load("Scenario/WorkerTruck");
    // Load only collects the missing paths, so this check has to come after the last Load call to
    // report them all in one line.
    if (!missing_.empty()) {
        Log::Warning("Res: no template is registered under {}; their spawns are skipped", fmt::join(missing_, ", "));
        missing_.clear();
    }
}

// Returns the path itself as the handle, not the template; an empty result is the mark of a
// missing one that the spawning code tests for.
std::string Res::Load(std::string_view path) {
    if (world().templates().Has(path)) return std::string(path);
    missing_.push_back(fmt::format("'{}'", path));
    return {};
}

void Res::LoadModels(std::vector<std::string>& list, std::initializer_list<const char*> names) {
    // A missing model keeps its slot (empty), so the index stays the colour id.
    list.clear();
    // The folder is put in front as plain text, so it must end in a slash: "Vehicles/" and
    // "Car_Blue" give "Vehicles/Car_Blue". It is read here only, so changing resFolder after Awake
    // has no effect on the lists.
    for (const char* name : names) list.push_back(Load(resFolder + name));
}

// `what` serves only the warning, where it names the operation that was skipped. The caller gets
// nullptr in that case and must check for it.
GameObject* Res::Spawn(const std::string& field, std::string_view what) const {
    if (field.empty()) {
        Log::Warning("Res: {} skipped: its template is missing", what);
        return nullptr;
    }
    return world().Instantiate(field);
}

// With the four cars, colour 2 gives the third path, while 4 or -1 draws an index from 0 to 3. The
// draw counts on Int leaving out its upper bound, since index 4 would be past the end. A slot
// whose model is missing comes back as an empty string, whether chosen or drawn.
const std::string& Res::Pick(const std::vector<std::string>& list, int color) const {
    if (list.empty()) return kNone;
    const int size = static_cast<int>(list.size());
    // Negative ids are as foreign as ids past the end: both draw from the list.
    const int index = color >= 0 && color < size ? color : world().random().Int(0, size);
    return list[static_cast<size_t>(index)];
}

void Res::PopupOutOfFuelUI() { Spawn(uiPopupOutOfFuel, "PopupOutOfFuelUI"); }
void Res::PopupDoubleMoney() { Spawn(uiPopupDoubleMoney, "PopupDoubleMoney"); }
void Res::LoadNotificationsCtrl() { Spawn(notificationsCtrl, "LoadNotificationsCtrl"); }
void Res::LoadScenarioUpgradeZones() {
    Spawn(upgradeZoneSmasher, "LoadScenarioUpgradeZones (smasher)");
    Spawn(upgradeZoneShatter, "LoadScenarioUpgradeZones (shatter)");
}
void Res::ShowGameUI() { Spawn(uiGameUI, "ShowGameUI"); }
void Res::ShowUIPopupCrusherTruck() { Spawn(uiPopupCrusherTruck, "ShowUIPopupCrusherTruck"); }
void Res::ShowUIPopupShatter() { Spawn(uiPopupShatter, "ShowUIPopupShatter"); }
void Res::ShowUIPowerUpSpeed() { Spawn(uiPowerUpSpeed, "ShowUIPowerUpSpeed"); }
void Res::ShowUIConfig() { Spawn(uiConfig, "ShowUIConfig"); }
void Res::ShowUICanvasGetWorker() { Spawn(uiCanvasGetWorker, "ShowUICanvasGetWorker"); }
void Res::SpawnTaskUI() { Spawn(uiTasksUI, "SpawnTaskUI"); }
void Res::ShowUIPopupSmallCash() { Spawn(uiPopupSmallCash, "ShowUIPopupSmallCash"); }
void Res::ShowUIPopupBigCash() { Spawn(uiPopupBigCash, "ShowUIPopupBigCash"); }
void Res::ShowUIPopupBonusCash() { Spawn(uiPopupBonusCash, "ShowUIPopupBonusCash"); }
void Res::ShowBonusCompleted() { Spawn(canvasBonusCompleted, "ShowBonusCompleted"); }
void Res::SpawnGameMap() { Spawn(gameMap, "SpawnGameMap"); }
GameObject* Res::SpawnUIChooserSuperForklift() { return Spawn(uiChooserSuperForklift, "SpawnUIChooserSuperForklift"); }
GameObject* Res::GetCanvasBonus() { return Spawn(uiCanvasBonus, "GetCanvasBonus"); }

// Repeats Spawn's empty check because Spawn takes no position or rotation.
GameObject* Res::GetWorkerTruck(glm::vec3 pos, glm::quat rot) {
    if (workerTruck.empty()) {
        Log::Warning("Res: GetWorkerTruck skipped: its template is missing");
        return nullptr;
    }
    return world().Instantiate(workerTruck, pos, rot);
}

void Res::SpawnScore(glm::vec3 pos) {
    if (score.empty()) {
        Log::Warning("Res: SpawnScore skipped: its template is missing");
        return;
    }
    // glm's quaternion constructor takes w first, so (1, 0, 0, 0) is the identity: no rotation.
    world().Instantiate(score, pos, glm::quat(1, 0, 0, 0));
}

void Res::SpawnFXUpgrade() {
    if (fxUpgrade.empty()) {
        Log::Warning("Res: SpawnFXUpgrade skipped: its template is missing");
        return;
    }
    GameObject* player = world().FindWithTag("MainCharacter");
    // Without a tagged player in the scene the effect still appears, at the world origin.
    const glm::vec3 position = player ? player->transform().position() : glm::vec3(0);
    GameObject* effect = world().Instantiate(fxUpgrade, position, glm::quat(1, 0, 0, 0));
    if (!effect) return;  // an unknown template is logged by Instantiate
    // Multiplies the scale the copy came with instead of setting a fixed one: a template scaled 2
    // ends at 3.
    effect->transform().SetLocalScale(effect->transform().localScale() * 1.5f);
    world().Destroy(*effect, 3.0f);
}

}  // namespace wl
