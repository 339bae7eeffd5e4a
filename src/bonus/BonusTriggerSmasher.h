#pragma once
// BonusTriggerSmasher: the unloading zone of the forklift run's smasher. The character driving in
// starts the forklift's unloading into the zone's machine; driving out stops it.
// The workers drive to this zone's position to unload (Instance).
//
// Scene-given: bonusMachineSmasher. The zone's own trigger collider reports the character.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class BonusMachineSmasher;

class BonusTriggerSmasher : public Component {
public:
    static inline Ref<BonusTriggerSmasher> Instance;
    Ref<BonusMachineSmasher> bonusMachineSmasher;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace wl
