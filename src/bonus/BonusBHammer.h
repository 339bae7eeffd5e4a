#pragma once
// BonusBHammer: the giant hammer over the pit. Every vehicle ("Car") its trigger volume sweeps
// through on the way down is destroyed 2 to 3 s later, with a cash effect; the hammer pays nothing.
//
// Scene-given: fxPoof, the effects played when it lands.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace wl {

class ParticleEffect;

class BonusBHammer : public Component {
public:
    static inline Ref<BonusBHammer> Instance;

    std::vector<Ref<ParticleEffect>> fxPoof;

    void PlayFX();

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wl
