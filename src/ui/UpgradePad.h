#pragma once
// UpgradePad: what the three upgrade pads share. The player stepping on the pad raises
// ActionTriggerMachinesUpgradesEnters(type) (the game controller opens the pad's canvas);
// stepping off raises ActionTriggerMachinesUpgradesExit(type), which closes it.
// The machines' pads also stand at a fixed place with a bobbing icon (PlaceWithIcon).

#include "core/EventsManager.h"
#include "core/PlayerZone.h"

#include <glm/glm.hpp>

namespace wl {

class GameObject;

class UpgradePad : public PlayerZone {
public:
    using TriggerMachineType = EventsManager::TriggerMachineType;

protected:
    explicit UpgradePad(TriggerMachineType type) : type_(type) {}

    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    /// Moves the pad to `position` and starts `icon` bobbing (local z to -35 over 2 s, out-back,
    /// back and forth for ever).
    void PlaceWithIcon(glm::vec3 position, GameObject* icon);

private:
    TriggerMachineType type_;
};

}  // namespace wl
