#pragma once
// TriggerSmasherUpgrade: the smasher's upgrade pad, spawned by the resource registry at every level
// start outside bonus levels. At start it moves to its fixed place (-23.87, 0.209, -57.81) and its
// icon bobs (local z to -35 over 2 s, out-back, back and forth for ever). The player
// ("MainCharacter") stepping on or off it raises ActionTriggerMachinesUpgradesEnters/Exit(Smasher),
// whether or not the smasher is unlocked.
//
// Scene-given: a trigger Collider on the same object and `icon`, the floating marker.

#include "platform/core/Ref.h"
#include "ui/UpgradePad.h"

#include <glm/glm.hpp>

namespace wl {

class GameObject;

class TriggerSmasherUpgrade : public UpgradePad {
public:
    TriggerSmasherUpgrade() : UpgradePad(TriggerMachineType::Smasher) {}

    static constexpr glm::vec3 kPosition{-23.87f, 0.209f, -57.81f};

    Ref<GameObject> icon;

    void Start() override;
};

}  // namespace wl
