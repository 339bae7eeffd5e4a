#include "bonus/BonusAStatus.h"

#include "bonus/BonusStatusParts.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"

namespace wl {

void BonusAStatus::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
    if (GameObject* button = btFinishButton.Get()) button->SetActive(false);
}

void BonusAStatus::Start() {
    totalVehicles = bonus::LotCount();
    // Every lot vehicle has counted itself in by then.
    Invoke(0.5f, [this] { totalVehicles = bonus::LotCount(); });
}

void BonusAStatus::Update() {
    if (CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1.0f;
    const int left = bonus::LotCount();
    // In double precision, so 12 of 100 delivered is exactly the 0.12 mark, not a hair past it.
    const double share = totalVehicles != 0 ? 1.0 - (left * 100.0 / totalVehicles) / 100.0 : 0.0;
    p = static_cast<float>(share);
    if (share > 0.12 && currentBonus == -1) {
        currentBonus = 0;
        bonus::GrantPopup(bonusCash[0], colorGreen);
    }
    if (share > 0.45 && currentBonus == 0) {
        if (GameObject* button = btFinishButton.Get()) button->SetActive(true);
        currentBonus = 1;
        bonus::GrantPopup(bonusCash[1], colorGreen);
    }
    if (share > 0.82 && currentBonus == 1) {
        currentBonus = 2;
        bonus::GrantPopup(bonusCash[2], colorGreen);
    }
    if (left <= 0) {
        delayEnd += world().time().deltaTime();
        if (delayEnd > kEndDelay && !isGameOver) {
            isGameOver = true;
            bonus::ShowCompleted();
        }
    } else {
        delayEnd = 0;
    }
    bonus::ScaleBar(bar, totalVehicles == 0 ? 1.0f : p);
}

void BonusAStatus::TapFinishTask() {
    if (isGameOver) return;  // one completion screen, even when the lot emptied first
    isGameOver = true;
    bonus::ShowCompleted();
}

}  // namespace wl
