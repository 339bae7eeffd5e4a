#pragma once
// ShredererCtrl: the shredder truck's grinder contact. While any junk vehicle (tag "Car") touches
// the grinder's body the joystick's slow-down is on (the truck crawls at a third of its speed)
// and the sparks play; they stop when the last contact ends. Running out of fuel forgets every
// contact.
//
// Scene-given (set before Awake): a solid Collider on the same object, fxSparks.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class ParticleEffect;

class ShredererCtrl : public Component {
public:
    Ref<ParticleEffect> fxSparks;
    bool _isSparking = false;
    int _countHits = 0;

    void OnCollisionEnter(Collision& collision) override;
    void OnCollisionExit(Collision& collision) override;
    void OnOutOfFuel();

    void Start() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};

}  // namespace wl
