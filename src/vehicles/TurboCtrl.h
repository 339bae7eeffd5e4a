#pragma once
// TurboCtrl: the turbo wheels' two effects on a vehicle body. Every vehicle has the turbo wheels
// fitted, so the effects play from the start; a granted speed power-up keeps them on, and its
// end does not switch them off.
//
// Scene-given: turboA, turboB.

#include "core/EventsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class ParticleEffect;

class TurboCtrl : public Component {
public:
    Ref<ParticleEffect> turboA;
    Ref<ParticleEffect> turboB;
    bool playFX = false;

    void OnPowerUpRewarded(EventsManager::PowerUpType type);
    void OnPowerUpEnded(EventsManager::PowerUpType type);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};

}  // namespace wl
