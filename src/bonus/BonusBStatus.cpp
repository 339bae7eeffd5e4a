/*
 * Turns the pit's entry count into a share of the lot each frame and acts on it. currentBonus
 * works as a step counter, -1, 0, 1, so each mark pays once and in order. The fuel event and the
 * finish button both lead to Finish, whose isGameOver flag also shuts off later popups.
 */
#include "bonus/BonusBStatus.h"

#include "bonus/BonusBLogic.h"
#include "bonus/BonusStatusParts.h"
#include "core/EventsManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace wl {

void BonusBStatus::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
    if (GameObject* button = btFinishButton.Get()) button->SetActive(false);
}

void BonusBStatus::Start() {
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionOutOfFuel.Subscribe<&BonusBStatus::OnOutOfFuel>(this);
        subscribed_ = true;
    }
    totalVehicles = bonus::LotCount();
    // Lot vehicles count themselves in from their own Start, which may run after this one, so the
    // total is taken again.
    Invoke(0.5f, [this] { totalVehicles = bonus::LotCount(); });
}

void BonusBStatus::OnDestroy() {
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_) {
        hub->ActionOutOfFuel.Unsubscribe<&BonusBStatus::OnOutOfFuel>(this);
    }
    subscribed_ = false;
}

void BonusBStatus::Update() {
    if (CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1.0f;
    const BonusBLogic* pit = BonusBLogic::Instance.Get();
    const int scored = pit ? pit->cantVehicles : 0;
    // With 20 vehicles, 6 entries give 0.3, which the strict test below does not pass; 7 give 0.35
    // and do. An empty lot gives 0 and so no popup.
    const double share = totalVehicles != 0 ? (scored * 100.0 / totalVehicles) / 100.0 : 0.0;
    p = static_cast<float>(share);
    if (share > 0.3 && currentBonus == -1 && !isGameOver) {
        currentBonus = 0;
        bonus::GrantPopup(bonusCash[0], colorGreen);
        if (GameObject* button = btFinishButton.Get()) button->SetActive(true);
    }
    // The block above may just have set currentBonus to 0, so both marks can be granted in one
    // frame.
    if (share > 0.82 && currentBonus == 0 && !isGameOver) {
        currentBonus = 1;
        bonus::GrantPopup(bonusCash[1], colorGreen);
    }
    // Vehicles that score twice can take p past 1; the bar stops full.
    bonus::ScaleBar(bar, totalVehicles == 0 ? 1.0f : std::min(p, 1.0f));
}

void BonusBStatus::OnOutOfFuel() {
    Finish();
}

void BonusBStatus::TapFinishTask() {
    Finish();
}

void BonusBStatus::Finish() {
    if (isGameOver) return;  // the fuel may run out after the finish button: one completion screen
    isGameOver = true;
    const BonusBLogic* pit = BonusBLogic::Instance.Get();
    Log::Info("Bonus: {} pit entries of {} vehicles", pit ? pit->cantVehicles : 0, totalVehicles);
    bonus::ShowCompleted();
}

}  // namespace wl
