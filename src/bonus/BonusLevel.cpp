/*
 * Tests the offer every frame to show or hide the entrance, and tests it again when the player
 * walks in, so the panel does not open on an offer that lapsed since the last frame. The exit side
 * skips the test: the exit event goes out even after the offer has ended.
 */
#include "bonus/BonusLevel.h"

#include "bonus/UIBonus.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "core/Res.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace wl {

std::string_view BonusLevel::NameOf(BonusGame game) {
    switch (game) {
        case BonusGame::GameBulldozer:
            return "GameBulldozer";
        case BonusGame::GameSort:
            return "GameSort";
        case BonusGame::GameFastGrow:
            return "GameFastGrow";
    }
    return "GameBulldozer";
}

void BonusLevel::Start() {
    latestBonusLevelPlayer = world().preferences().GetInt("latestBonusLevelPlayer", 0);
}

bool BonusLevel::IsOffered() const {
    const AdvertPlayer* ads = GameServices::Of(world()).adverts.Get();
    const GameController* controller = GameController::Instance.Get();
    if (!ads || !controller || !ads->IsRewardedReady()) return false;
    // With 7 saved, level 7 is refused even under alwaysShow; at level 8 the offer needs
    // alwaysShow or a count of at least 2.
    return latestBonusLevelPlayer != controller->GetLevel() && (alwaysShow || controller->GetContBonusLevel() >= 2);
}

void BonusLevel::Update() {
    GameObject* shown = container.Get();
    const bool offered = IsOffered();
    if (shown && shown->activeSelf() != offered) shown->SetActive(offered);
}

void BonusLevel::OnPlayerEnter() {
    if (!IsOffered()) return;
    Res* res = Res::Instance.Get();
    GameObject* panel = res ? res->GetCanvasBonus() : nullptr;
    if (UIBonus* bonus = panel ? panel->GetComponent<UIBonus>() : nullptr) bonus->ManualStart(bonusGame);
}

void BonusLevel::OnPlayerExit() {
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnTriggerBonusLevelExit();
}

}  // namespace wl
