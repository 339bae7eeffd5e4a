#pragma once
// TriggerDestroyer: the unloading zone of the destroyer. At start it takes its place in front of
// the machine, local position (-0.97, -1.34, -8.16) under the parent the scene gives it. The
// player ("MainCharacter") entering raises ActionTriggerMachinesEnters(Destroyer), leaving
// ActionTriggerMachinesExit(Destroyer); no haptic pulse. The vehicles decide whether the
// destroyer takes anything (only once it is unlocked).
//
// Scene-given: a trigger Collider on the same object (its size makes the zone) and its parent.

#include "junk/MachineZone.h"

#include <glm/glm.hpp>

namespace wl {

class TriggerDestroyer : public MachineZone {
public:
    TriggerDestroyer() : MachineZone(EventsManager::TriggerMachineType::Destroyer) {}

    static constexpr glm::vec3 kLocalPosition{-0.97f, -1.34f, -8.16f};

    void Start() override;
};

}  // namespace wl
