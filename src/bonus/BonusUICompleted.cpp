/*
 * Runs the screen shown when a bonus level is done: it offers cash for a video if one is ready,
 * and loads a main level on leaving. Start chooses between the two layouts, OnRewardedEnded pays
 * and TapNext leaves. rewarded_ and leaving_ are one-way flags that keep a repeated callback or
 * tap from paying or loading twice.
 */
#include "bonus/BonusUICompleted.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/core/World.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace wl {
namespace {

constexpr float kPulseSeconds = 0.4f;

}  // namespace

void BonusUICompleted::Awake() {
    // Both buttons start hidden so that Start decides which appears and when.
    if (RectTransform* next = btNext.Get()) next->gameObject().SetActive(false);
    if (GameObject* extra = btExtra.Get()) extra->SetActive(false);
}

void BonusUICompleted::Start() {
    GameServices& services = GameServices::Of(world());
    services.PlaySound(SoundEffect::LevelCompleted);
    // Paired with HideModal in OnDestroy.
    services.ShowModal(*this);
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionRewardedEnded.Subscribe<&BonusUICompleted::OnRewardedEnded>(this);
        subscribed_ = true;
    }
    const AdvertPlayer* ads = services.adverts.Get();
    if (ads && ads->IsRewardedReady()) {
        if (GameObject* extra = btExtra.Get()) {
            extra->SetActive(true);
            // Grows to 1.1 and back without end; Next, when shown at once, pulses down to 0.9
            // instead.
            world().tweens().Scale(*extra, glm::vec3(1.1f), kPulseSeconds).SetLoopPingPong();
        }
        ShowNextWithDelay(5.0f);
    } else {
        ShowNext(0.9f);
    }
}

void BonusUICompleted::OnDestroy() {
    GameServices::Of(world()).HideModal(*this);
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_) {
        hub->ActionRewardedEnded.Unsubscribe<&BonusUICompleted::OnRewardedEnded>(this);
    }
    subscribed_ = false;
}

void BonusUICompleted::ShowNextWithDelay(float delay) {
    // Next appears without a pulse on this path, so the video button is the only one moving.
    Invoke(
        delay,
        [this] {
            if (RectTransform* next = btNext.Get()) next->gameObject().SetActive(true);
        },
        "ShowNext");
}

void BonusUICompleted::ShowNext(float pulseScale) {
    RectTransform* next = btNext.Get();
    if (!next) return;
    next->gameObject().SetActive(true);
    world().tweens().Scale(next->gameObject(), glm::vec3(pulseScale), kPulseSeconds).SetLoopPingPong();
}

void BonusUICompleted::TapWatch() {
    AdvertPlayer* ads = GameServices::Of(world()).adverts.Get();
    // Asked again at the tap, since the video that was ready in Start may be gone by then. Payment
    // waits for OnRewardedEnded.
    if (ads && ads->IsRewardedReady()) ads->ShowRewarded("BonusRewardCash");
}

void BonusUICompleted::OnRewardedEnded(bool isRewarded) {
    // leaving_ also blocks a reward that arrives after Next was tapped.
    if (!isRewarded || rewarded_ || leaving_) return;  // one payment per screen
    rewarded_ = true;
    if (Haptics* haptics = Haptics::Current()) haptics->MediumImpact();
    GameServices::Of(world()).PlaySound(SoundEffect::UnloadVehicle);
    if (GameController* controller = GameController::Instance.Get()) controller->AddCashFast(kVideoCash);
    // Leaves by itself half a second after paying. If Next is tapped sooner, leaving_ makes this
    // call do nothing.
    Invoke(
        0.5f, [this] { TapNext(); }, "TapNext");
}

void BonusUICompleted::TapNext() {
    if (leaving_) return;  // one scene load, however often Next is tapped before it runs
    leaving_ = true;
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    const std::vector<std::string>& names = GameController::levelNames;
    // The bonus was entered from this level (starting a bonus leaves "lastScene" alone). A fresh
    // game has never written it and plays the first level, index 0; a stored index outside the
    // list is held inside it.
    const int stored = world().preferences().GetInt("lastScene", 0);
    // With 10 names, a stored 12 loads index 9 and a stored -1 loads index 0.
    const int index = std::clamp(stored, 0, static_cast<int>(names.size()) - 1);
    world().LoadScene(names[static_cast<size_t>(index)]);
}

}  // namespace wl
