/*
 * Offers the player one worker and closes once the offer is answered. Start picks which of two
 * buttons shows and subscribes to the event hub. The free button raises the rewarded result
 * itself, while the other waits for an advert to report. These paths, the close button and the
 * exit event meet in SlideOut, which closing_ limits to one run.
 */
#include "ui/UIGetWorker.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/PanelSlide.h"

namespace wl {
namespace {

constexpr float kSlideSeconds = 0.4f;
constexpr float kClosedHeight = -1200.0f;

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* button = object.Get()) button->SetActive(shown);
}

}  // namespace

void UIGetWorker::Start() {
    const GameController* controller = GameController::Instance.Get();
    // Without a controller the worker counts as free; with one, 0 hired shows btGetFree and 1 or
    // more shows btGet.
    const bool firstIsFree = !controller || controller->hiredWorkers == 0;
    Show(btGet, !firstIsFree);
    Show(btGetFree, firstIsFree);
    GameServices::Of(world()).PlaySound(SoundEffect::ShowPopup);
    if (RectTransform* frame = container.Get()) {
        TweenAnchoredPosition(world().tweens(), *frame, {frame->anchoredPosition().x, 0.0f}, kSlideSeconds)
            .SetEase(Ease::OutBack);
    }
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionRewardedEnded.Subscribe<&UIGetWorker::OnRewardedEnded>(this);
        hub->ActionTriggerWorkerExit.Subscribe<&UIGetWorker::OnTriggerWorkerExit>(this);
        subscribed_ = true;
    }
}

void UIGetWorker::OnDestroy() {
    GameServices::Of(world()).PlaySound(SoundEffect::HidePopup);
    EventsManager* hub = EventsManager::Instance.Get();
    // Raised ahead of the subscribed_ test, so the exit event goes out even when this popup never
    // subscribed.
    if (hub) hub->OnTriggerWorkerExit();
    if (!subscribed_ || !hub) return;
    hub->ActionRewardedEnded.Unsubscribe<&UIGetWorker::OnRewardedEnded>(this);
    hub->ActionTriggerWorkerExit.Unsubscribe<&UIGetWorker::OnTriggerWorkerExit>(this);
}

void UIGetWorker::TapGet() {
    Show(btGet, false);
    GameServices& services = GameServices::Of(world());
    services.PlaySound(SoundEffect::Tap);
    if (AdvertPlayer* adverts = services.adverts.Get(); adverts && adverts->IsRewardedReady())
        adverts->ShowRewarded("Worker");
}

void UIGetWorker::TapGetFree() {
    Show(btGetFree, false);
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    // The spot hires as for a watched video.
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnRewardedEnded(true);
    SlideOut();
}

void UIGetWorker::TapClose() {
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    SlideOut();
}

void UIGetWorker::OnRewardedEnded(bool isRewarded) {
    if (isRewarded) SlideOut();
}

void UIGetWorker::SlideOut() {
    // A free hire can come here twice, through OnRewardedEnded and again from TapGetFree.
    if (closing_) return;
    closing_ = true;
    // The wl:: is needed: inside the class the plain name finds the member, not the free function.
    wl::SlideOut(world().tweens(), container.Get(), kClosedHeight, kSlideSeconds,
                 [popup = Ref<GameObject>(gameObject())] {
                     // The callback holds a Ref and tests it when the slide ends, instead of
                     // relying on this.
                     if (GameObject* object = popup.Get()) World::Current().Destroy(*object);
                 });
}

}  // namespace wl
