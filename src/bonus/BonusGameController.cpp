/*
 * Offers itself to the game services as the scene's lot from Awake to OnDestroy, and lets the
 * completion screen be requested only once.
 */
#include "bonus/BonusGameController.h"

#include "core/GameServices.h"
#include "core/Res.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace wl {

void BonusGameController::Awake() {
    Instance = this;
    GameServices::Of(world()).bonusLot.Set(*this, *this);
}

void BonusGameController::ShowCompleted() {
    if (isCompleted) return;
    isCompleted = true;
    Log::Info("Bonus: completed at {:.2f} s with {} vehicles left", world().time().time(), cantVehicles);
    if (Res* res = Res::Instance.Get()) res->ShowBonusCompleted();
}

void BonusGameController::OnDestroy() {
    // Withdraws what Awake registered, so the services do not keep a destroyed lot.
    GameServices::Of(world()).bonusLot.Clear(*this);
}

}  // namespace wl
