/*
 * Guards the way out of a level with two flags. ShowMapZone raises isLevelCompleted, without which
 * OnPlayerEnter returns at once; opening the panel or the map raises isShowingGameMap, which
 * UIGameMap::TapClose lowers so that a later entry can open the map again.
 */
#include "bonus/MapZone.h"

#include "core/GameServices.h"
#include "core/Res.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace wl {

void MapZone::Awake() {
    Instance = this;
    GameServices::Of(world()).mapZone.Set(*this, *this);
    if (GameObject* shown = container.Get()) shown->SetActive(false);
}

void MapZone::OnDestroy() {
    GameServices::Of(world()).mapZone.Clear(*this);
}

void MapZone::ShowMapZone() {
    if (GameObject* shown = container.Get()) shown->SetActive(true);
    isLevelCompleted = true;
    GameServices::Of(world()).PlaySound(SoundEffect::SpawnPowerup);
}

int MapZone::WaitingVehicles() const {
    using TriggerMachineType = EventsManager::TriggerMachineType;
    GameServices& services = GameServices::Of(world());
    int waiting = 0;
    // A machine with no registered subject adds nothing, so the sum covers just those present in
    // the scene.
    for (TriggerMachineType machine :
         {TriggerMachineType::Smasher, TriggerMachineType::Destroyer, TriggerMachineType::Iman}) {
        if (const UpgradeSubject* subject = services.Subject(machine).Get()) waiting += subject->GetWaitingVehicles();
    }
    return waiting;
}

void MapZone::OnPlayerEnter() {
    if (!isLevelCompleted || isShowingGameMap) return;
    const AdvertPlayer* ads = GameServices::Of(world()).adverts.Get();
    if (!completedPanel.empty() && WaitingVehicles() > 0 && ads && ads->IsRewardedReady()) {
        // A missing template falls through to the map, so the player can still leave the level.
        if (world().templates().Has(completedPanel)) {
            world().Instantiate(completedPanel);
            isShowingGameMap = true;
            return;
        }
        Log::Warning("MapZone: no completion panel '{}'; the map opens instead", completedPanel);
    }
    Res* res = Res::Instance.Get();
    if (!res) {
        Log::Warning("MapZone: no Res; the level map cannot open");
        return;
    }
    // The flag is raised only after the map is requested; the return above leaves it down, and the
    // next entry tries again.
    res->SpawnGameMap();
    isShowingGameMap = true;
}

}  // namespace wl
