/*
 * Each frame adds to the play clock and then tests the conditions, so one that fails is simply
 * tried again on the next frame. The clock does not restart: a video first ready at 35 s opens the
 * offer right then.
 */
#include "ui/UIDoubleMoneyOffer.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "core/Res.h"
#include "platform/core/World.h"

namespace wl {

void UIDoubleMoneyOffer::Update() {
    if (offered) return;
    playedFor_ += world().time().deltaTime();
    const GameController* controller = GameController::Instance.Get();
    if (!controller || controller->level < kFirstLevel || controller->isBonusGame) return;
    if (playedFor_ < kSettle) return;
    GameServices& services = GameServices::Of(world());
    const AdvertPlayer* ads = services.adverts.Get();
    Res* res = Res::Instance.Get();
    if (!res || !ads || !ads->IsRewardedReady() || services.IsModalShown()) return;
    offered = true;
    res->PopupDoubleMoney();
}

}  // namespace wl
