/*
 * Pays a fixed cash gift once, either plain or doubled by a rewarded advert, then destroys itself.
 * Start subscribes to the advert result and decides which buttons show. TapCollect pays directly,
 * while TapDouble only starts the advert and leaves the payment to OnRewardedEnded. Both payments
 * end in Close, whose paid_ flag turns later calls away.
 */
#include "ui/UIPopupCash.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/core/World.h"

namespace wl {

void UIPopupCash::Awake() {
    // Hidden before Start chooses, so the button can't be seen until its turn comes.
    if (GameObject* collect = btCollect.Get()) collect->SetActive(false);
}

void UIPopupCash::Start() {
    GameServices& services = GameServices::Of(world());
    services.ShowModal(*this);
    services.PlaySound(SoundEffect::Popup);
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionRewardedEnded.Subscribe<&UIPopupCash::OnRewardedEnded>(this);
        subscribed_ = true;
    }
    const AdvertPlayer* ads = services.adverts.Get();
    if (ads && ads->IsRewardedReady()) {
        Invoke(kCollectDelay, [this] {
            if (GameObject* collect = btCollect.Get()) collect->SetActive(true);
        });
        return;
    }
    if (GameObject* watch = btDouble.Get()) watch->SetActive(false);
    if (GameObject* collect = btCollect.Get()) collect->SetActive(true);
}

void UIPopupCash::OnDestroy() {
    GameServices::Of(world()).HideModal(*this);
    // Close may have unsubscribed already; subscribed_ keeps it from happening twice.
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_)
        hub->ActionRewardedEnded.Unsubscribe<&UIPopupCash::OnRewardedEnded>(this);
    subscribed_ = false;
}

void UIPopupCash::Close() {
    // A popup pays once: a second tap in the frame it goes, or a late video, finds it paid.
    paid_ = true;
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_)
        hub->ActionRewardedEnded.Unsubscribe<&UIPopupCash::OnRewardedEnded>(this);
    subscribed_ = false;
    world().Destroy(gameObject());
}

void UIPopupCash::TapCollect() {
    if (paid_) return;
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    if (GameController* controller = GameController::Instance.Get()) controller->AddCashFast(gift_);
    Close();
}

void UIPopupCash::TapDouble() {
    if (paid_) return;
    GameServices& services = GameServices::Of(world());
    services.PlaySound(SoundEffect::Tap);
    // paid_ stays false here, so after a failed advert TapCollect still pays.
    if (AdvertPlayer* ads = services.adverts.Get()) ads->ShowRewarded(placement_);
}

void UIPopupCash::OnRewardedEnded(bool isRewarded) {
    if (!isRewarded || paid_) return;
    GameServices::Of(world()).PlaySound(SoundEffect::UnloadVehicle);
    // A gift of 250 pays 500 here, in place of the plain 250 and not on top of it, because Close
    // bars TapCollect.
    if (GameController* controller = GameController::Instance.Get()) controller->AddCashFast(2 * gift_);
    Close();
}

}  // namespace wl
