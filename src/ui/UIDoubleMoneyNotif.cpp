/*
 * The two buttons reach SetMultiplier by different routes: Tap2X calls it directly, while
 * TapRewarded only starts the video and the multiplier waits for ActionRewardedEnded. Whichever
 * comes first sets done_, and the other then changes nothing, even if it arrives before the object
 * is gone. SetMultiplier closes the panel by destroying it, and OnDestroy releases the modal and
 * the subscription.
 */
#include "ui/UIDoubleMoneyNotif.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/core/World.h"

namespace wl {

void UIDoubleMoneyNotif::Awake() {
    if (GameObject* watch = bt3X.Get()) watch->SetActive(true);
    if (GameObject* free = bt2X.Get()) free->SetActive(false);
}

void UIDoubleMoneyNotif::Start() {
    GameServices& services = GameServices::Of(world());
    services.ShowModal(*this);
    services.PlaySound(SoundEffect::Popup);
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionRewardedEnded.Subscribe<&UIDoubleMoneyNotif::OnRewardedEnded>(this);
        subscribed_ = true;
    }
    Invoke(kFreeDelay, [this] {
        if (GameObject* free = bt2X.Get()) free->SetActive(true);
    });
}

void UIDoubleMoneyNotif::OnDestroy() {
    GameServices::Of(world()).HideModal(*this);
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_)
        hub->ActionRewardedEnded.Unsubscribe<&UIDoubleMoneyNotif::OnRewardedEnded>(this);
    subscribed_ = false;
}

void UIDoubleMoneyNotif::SetMultiplier(int value) {
    done_ = true;
    if (GameController* controller = GameController::Instance.Get()) controller->multiplier = value;
    world().Destroy(gameObject());
}

void UIDoubleMoneyNotif::TapRewarded() {
    GameServices& services = GameServices::Of(world());
    services.PlaySound(SoundEffect::Tap);
    AdvertPlayer* ads = services.adverts.Get();
    // Without a ready video the tap only makes its sound and the panel stays open.
    if (ads && ads->IsRewardedReady()) ads->ShowRewarded("Earnings3x");
}

void UIDoubleMoneyNotif::Tap2X() {
    if (done_) return;
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    SetMultiplier(2);
}

void UIDoubleMoneyNotif::OnRewardedEnded(bool isRewarded) {
    // A video that ends without its reward leaves the panel open for another try.
    if (isRewarded && !done_) SetMultiplier(3);
}

}  // namespace wl
