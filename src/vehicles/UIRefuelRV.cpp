/*
 * Turns a finished rewarded video into a refuelled truck with the player in it. Start subscribes
 * to the end of videos, TapWatchVideo asks for one, and OnRewardedEnded acts on the result; an
 * unrewarded end changes nothing, so the player can tap again.
 */
#include "vehicles/UIRefuelRV.h"

#include "core/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "vehicles/TruckShredererCtrl.h"

namespace wl {

void UIRefuelRV::Awake() {
    if (GameObject* watch = btWatch.Get()) watch->SetActive(true);
    if (GameObject* dismiss = btDismiss.Get()) dismiss->SetActive(false);
}

void UIRefuelRV::Start() {
    GameServices::Of(world()).PlaySound(SoundEffect::Popup);
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionRewardedEnded.Subscribe<&UIRefuelRV::OnRewardedEnded>(this);
        subscribed_ = true;
    }
    Invoke(4.0f, [this] {
        if (GameObject* dismiss = btDismiss.Get()) dismiss->SetActive(true);
    });
}

void UIRefuelRV::OnDestroy() {
    // subscribed_ is set only when Start found the hub, so nothing is removed that was not added.
    if (subscribed_ && EventsManager::Instance)
        EventsManager::Instance->ActionRewardedEnded.Unsubscribe<&UIRefuelRV::OnRewardedEnded>(this);
    subscribed_ = false;
}

void UIRefuelRV::TapWatchVideo() {
    GameServices& services = GameServices::Of(world());
    services.PlaySound(SoundEffect::Tap);
    if (AdvertPlayer* ads = services.adverts.Get()) ads->ShowRewarded("Refuel");
}

void UIRefuelRV::OnRewardedEnded(bool isRewarded) {
    // The second test ignores a reward that arrives after a dismissal or an earlier reward has
    // already begun destroying the popup.
    if (!isRewarded || gameObject().isBeingDestroyed()) return;
    // Refuel comes before the choice, so listeners to the choice see the truck after refuelling.
    if (TruckShredererCtrl* truck = TruckShredererCtrl::Instance.Get()) truck->Refuel();
    if (EventsManager* hub = EventsManager::Instance.Get())
        hub->OnVehicleChooser(EventsManager::VehicleType::ShredererTruck);
    world().Destroy(gameObject());
}

void UIRefuelRV::TapDismiss() {
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    world().Destroy(gameObject());
}

}  // namespace wl
