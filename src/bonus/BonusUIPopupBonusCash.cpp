/*
 * Shows a popup that pays cash once, by tap or by video, and then destroys itself. Both ways end
 * in Pay, where paid_ lets a single payment through. Start opens the modal, the slide and the
 * event subscription; destroying the object ends the modal and the subscription in OnDestroy.
 */
#include "bonus/BonusUIPopupBonusCash.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace wl {

void BonusUIPopupBonusCash::Awake() {
    // Hidden until ShowCollect, which Start calls at once or after the delay.
    if (GameObject* collect = btCollect.Get()) collect->SetActive(false);
}

void BonusUIPopupBonusCash::Start() {
    GameServices& services = GameServices::Of(world());
    services.PlaySound(SoundEffect::ShowPopup);
    services.ShowModal(*this);
    if (RectTransform* slider = container.Get()) {
        // Only y moves, to 0; x keeps its present value.
        TweenAnchoredPosition(world().tweens(), *slider, {slider->anchoredPosition().x, 0.0f}, 0.4f)
            .SetEase(Ease::OutBack);
    }
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionRewardedEnded.Subscribe<&BonusUIPopupBonusCash::OnRewardedEnded>(this);
        subscribed_ = true;
    }
    const AdvertPlayer* ads = services.adverts.Get();
    if (ads && ads->IsRewardedReady()) {
        Invoke(
            2.0f, [this] { ShowCollect(); }, "ShowCollect");
    } else {
        // With no video to watch, its button is hidden before Collect appears.
        if (GameObject* video = btDouble.Get()) video->SetActive(false);
        ShowCollect();
    }
}

void BonusUIPopupBonusCash::OnDestroy() {
    GameServices::Of(world()).HideModal(*this);
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_) {
        hub->ActionRewardedEnded.Unsubscribe<&BonusUIPopupBonusCash::OnRewardedEnded>(this);
    }
    subscribed_ = false;
}

void BonusUIPopupBonusCash::ShowCollect() {
    if (GameObject* collect = btCollect.Get()) collect->SetActive(true);
}

void BonusUIPopupBonusCash::TapCollect() {
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    Pay(kCollectCash);
}

void BonusUIPopupBonusCash::TapDouble() {
    GameServices& services = GameServices::Of(world());
    services.PlaySound(SoundEffect::Tap);
    // Starting the video pays nothing; OnRewardedEnded does so when it ends with a reward.
    if (AdvertPlayer* ads = services.adverts.Get()) ads->ShowRewarded("BonusCashInGame");
}

void BonusUIPopupBonusCash::OnRewardedEnded(bool isRewarded) {
    // A video that ends without a reward leaves the popup open, so Collect can still be tapped.
    if (!isRewarded) return;
    GameServices::Of(world()).PlaySound(SoundEffect::UnloadVehicle);
    Pay(kVideoCash);
}

void BonusUIPopupBonusCash::Pay(int cash) {
    // A popup that is closing (collected this frame) pays once: a second tap or a video ending
    // before the end of the frame would otherwise pay it again.
    if (paid_) return;
    paid_ = true;
    if (GameController* controller = GameController::Instance.Get()) controller->AddCashFast(cash);
    // Raised after the AddCashFast call and before the popup is destroyed.
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnBonusCashTaken();
    world().Destroy(gameObject());
}

}  // namespace wl
