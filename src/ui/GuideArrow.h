#pragma once
// GuideArrow: an arrow at the player's feet that points at the next place to go and leads a new
// player round the level's loop: the forklift, the lot, the machine (dispatchMachine's zone),
// and the upgrade pad whenever a forklift upgrade is affordable on leaving the machine, then the
// lot again. Pointing at the lot it shows only while the player is outside the lot.
//
// Scene-given: arrow, targetVehicle, targetJunkarea, targetDispatch, targetUpgrade,
// dispatchMachine (the machine whose zone targetDispatch marks).

#include "core/EventsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class GameObject;

class GuideArrow : public Component {
public:
    enum class TargetList { Vehicle = 0, Junkarea = 1, Dispatch = 2, Upgrade = 3 };
    using TriggerMachineType = EventsManager::TriggerMachineType;

    Ref<GameObject> arrow;
    Ref<GameObject> _target;
    bool hasTarget = false;
    Ref<GameObject> targetVehicle;
    Ref<GameObject> targetJunkarea;
    Ref<GameObject> targetDispatch;
    Ref<GameObject> targetUpgrade;
    TargetList currentTarget = TargetList::Vehicle;
    TriggerMachineType dispatchMachine = TriggerMachineType::Smasher;

    void OnVehicleChooser(EventsManager::VehicleType vehicle);
    void OnCapacityFull();
    void OnTriggerMachinesEnters(TriggerMachineType type);
    void OnTriggerMachinesExit(TriggerMachineType type);
    void OnTriggerMachinesUpgradesEnters(TriggerMachineType type);
    void OnTriggerMachinesUpgradesExit(TriggerMachineType type);
    void OnAreaIsWrecklot(bool isWrecklot);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Target(TargetList target);
    void ShowArrow(bool shown);
    bool UpgradeAffordable() const;
    bool subscribed_ = false;
    // The last turn's start, bit for bit: the heading it turned from, the direction and the
    // step. A top-level arrow whose turn wrote nothing would write nothing again from the same
    // start (it stands still while the player does).
    bool settled_ = false;
    glm::quat settledTurn_{1, 0, 0, 0};
    glm::vec3 settledAlong_{0};
    float settledStep_ = 0;
};

}  // namespace wl
