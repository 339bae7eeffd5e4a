#pragma once
// Res: the resource registry, a long-lived service of the boot scene. At creation it looks up
// every template the game spawns at run time, once, and offers one operation per template, so no
// other subsystem needs a resource path. A template is held by its path; a path that is not
// registered leaves its field empty (logged once), and spawning an empty field is logged and
// skipped.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace wl {

class GameObject;

class Res : public Component {
public:
    static inline Ref<Res> Instance;

    // Templates, in declaration order; each holds its path, or is empty when it cannot be loaded.
    std::vector<std::string> cars;
    std::vector<std::string> f1;
    std::vector<std::string> sport;
    std::vector<std::string> truck;
    std::vector<std::string> van;
    std::vector<std::string> galileo;
    std::string uiPopupOutOfFuel;
    std::string uiPopupDoubleMoney;
    std::string notificationsCtrl;
    std::string upgradeZoneSmasher;
    std::string upgradeZoneShatter;
    std::string uiGameUI;
    std::string uiPopupCrusherTruck;
    std::string uiPopupShatter;
    std::string uiPowerUpSpeed;
    std::string uiConfig;
    std::string uiCanvasGetWorker;
    std::string uiChooserSuperForklift;
    std::string uiTasksUI;
    std::string fxUpgrade;
    std::string powerUpSpeed;
    std::string uiPopupSmallCash;
    std::string uiPopupBigCash;
    std::string uiCanvasBonus;
    std::string uiPopupBonusCash;
    std::string canvasBonusCompleted;
    std::string gameMap;
    std::string score;
    std::string workerTruck;
    std::string resFolder = "Vehicles/";

    // One copy at the template's own placement.
    void PopupOutOfFuelUI();
    void PopupDoubleMoney();
    void LoadNotificationsCtrl();
    /// Both upgrade zones, the smasher's first.
    void LoadScenarioUpgradeZones();
    void ShowGameUI();
    void ShowUIPopupCrusherTruck();
    void ShowUIPopupShatter();
    void ShowUIPowerUpSpeed();
    void ShowUIConfig();
    void ShowUICanvasGetWorker();
    void SpawnTaskUI();
    void ShowUIPopupSmallCash();
    void ShowUIPopupBigCash();
    void ShowUIPopupBonusCash();
    void ShowBonusCompleted();
    void SpawnGameMap();
    /// One copy, returned (nullptr when the template is missing).
    GameObject* SpawnUIChooserSuperForklift();
    GameObject* GetCanvasBonus();
    GameObject* GetWorkerTruck(glm::vec3 pos, glm::quat rot);
    /// A copy at `pos` with no rotation.
    void SpawnScore(glm::vec3 pos);
    /// A copy at the player's position, 1.5 times its scale, gone 3 s later.
    void SpawnFXUpgrade();
    /// The template itself, not spawned.
    const std::string& GetPowerUpSpeed() const { return powerUpSpeed; }

    /// The vehicle model of a colour id; an id outside the list picks one of the list at random.
    const std::string& GetCar(int color) const { return Pick(cars, color); }
    const std::string& GetF1(int color) const { return Pick(f1, color); }
    const std::string& GetSport(int color) const { return Pick(sport, color); }
    const std::string& GetTruck(int color) const { return Pick(truck, color); }
    const std::string& GetVan(int color) const { return Pick(van, color); }
    const std::string& GetGalileo(int color) const { return Pick(galileo, color); }

    void Awake() override;

private:
    std::string Load(std::string_view path);
    void LoadModels(std::vector<std::string>& list, std::initializer_list<const char*> names);
    GameObject* Spawn(const std::string& field, std::string_view what) const;
    const std::string& Pick(const std::vector<std::string>& list, int color) const;

    std::vector<std::string> missing_;  // paths not found while loading, reported in one line
};

}  // namespace wl
