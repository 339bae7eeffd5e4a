#pragma once
// TriggerSmasher: the unloading zone of the smasher, and the workers' drop-off point. At start it
// takes its place beside the press, local position (2.91, 0.11, 1.45) under the parent the scene
// gives it. The player ("MainCharacter") entering raises ActionTriggerMachinesEnters(Smasher),
// leaving ActionTriggerMachinesExit(Smasher); no haptic pulse.
//
// Scene-given: a trigger Collider on the same object (its size makes the zone) and its parent.

#include "junk/MachineZone.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace wl {

class TriggerSmasher : public MachineZone {
public:
    TriggerSmasher() : MachineZone(EventsManager::TriggerMachineType::Smasher) {}

    static inline Ref<TriggerSmasher> Instance;

    static constexpr glm::vec3 kLocalPosition{2.91f, 0.11f, 1.45f};

    void Awake() override { Instance = this; }
    void Start() override;
};

}  // namespace wl
