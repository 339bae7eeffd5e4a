#pragma once
// BonusTriggerDestroyer: the unloading zone of the forklift run's destroyer. The character driving in
// starts the forklift's unloading into the zone's machine; driving out stops it.
//
// Scene-given: bonusMachineDestroyer. The zone's own trigger collider reports the character.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class BonusMachineDestroyer;

class BonusTriggerDestroyer : public Component {
public:
    Ref<BonusMachineDestroyer> bonusMachineDestroyer;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace wl
