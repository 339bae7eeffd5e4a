/*
 * Each frame brings two particle effects in line with the playFX flag. Start and a granted speed
 * power-up set the flag, and no method here clears it.
 */
#include "vehicles/TurboCtrl.h"

#include "platform/anim/ParticleEffect.h"

namespace wl {

void TurboCtrl::Start() {
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionPowerUpRewarded.Subscribe<&TurboCtrl::OnPowerUpRewarded>(this);
        hub->ActionPowerUpEnded.Subscribe<&TurboCtrl::OnPowerUpEnded>(this);
        subscribed_ = true;
    }
    playFX = true;
}

void TurboCtrl::OnDestroy() {
    // Unsubscribing needs a live hub, which may be gone before this object.
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_) {
        hub->ActionPowerUpRewarded.Unsubscribe<&TurboCtrl::OnPowerUpRewarded>(this);
        hub->ActionPowerUpEnded.Unsubscribe<&TurboCtrl::OnPowerUpEnded>(this);
    }
    subscribed_ = false;
}

void TurboCtrl::OnPowerUpRewarded(EventsManager::PowerUpType type) {
    if (type == EventsManager::PowerUpType::Speed) playFX = true;
}

void TurboCtrl::OnPowerUpEnded(EventsManager::PowerUpType /*type*/) {
    // The turbo wheels stay fitted, so their effects stay on.
}

void TurboCtrl::Update() {
    for (const Ref<ParticleEffect>& effect : {turboA, turboB}) {
        ParticleEffect* fx = effect.Get();
        if (!fx) continue;
        // Play is called only on an effect that is not playing, so one that ran out starts again
        // on the next frame without restarting a running one.
        if (playFX && !fx->isPlaying()) fx->Play();
        if (!playFX && fx->isPlaying()) fx->Stop();
    }
}

}  // namespace wl
