#pragma once
// TriggerShatterUpgrade: the destroyer's upgrade pad, spawned by the resource registry at every
// level start outside bonus levels. At start it moves to its fixed place (-21.7, 0.209, -81.3),
// its icon bobs (local z to -35 over 2 s, out-back, back and forth for ever), and its look turns
// fully opaque once the destroyer is unlocked (the game controller's IsShatterUnlocked());
// before that it keeps the opacity the scene gives it. The player ("MainCharacter") stepping on
// or off it raises ActionTriggerMachinesUpgradesEnters/Exit(Destroyer), locked or not.
//
// Scene-given: a trigger Collider on the same object, `icon` and `_canvasGroup` (the look's
// opacity group).

#include "platform/core/Ref.h"
#include "ui/UpgradePad.h"

#include <glm/glm.hpp>

namespace wl {

class CanvasGroup;
class GameObject;

class TriggerShatterUpgrade : public UpgradePad {
public:
    TriggerShatterUpgrade() : UpgradePad(TriggerMachineType::Destroyer) {}

    static constexpr glm::vec3 kPosition{-21.7f, 0.209f, -81.3f};

    Ref<GameObject> icon;
    Ref<CanvasGroup> _canvasGroup;

    void Start() override;
};

}  // namespace wl
