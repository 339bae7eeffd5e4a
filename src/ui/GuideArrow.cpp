/*
 * Walks the arrow through a small state machine and turns it toward the current goal. Event
 * handlers act only when currentTarget is the stage they belong to; they move on through Target
 * and hide or show the model through ShowArrow. Update reads the resulting _target for the turn,
 * measured from the position that LateUpdate copies from the player. Update touches visibility
 * only when _target appears or vanishes, so a handler's hiding lasts until a handler shows the
 * arrow again or the target is lost and returns.
 */
#include "ui/GuideArrow.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "core/UpgradeTrack.h"
#include "platform/core/Rotations.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cstring>

namespace wl {

void GuideArrow::Start() {
    Target(TargetList::Vehicle);
    if (GameObject* model = arrow.Get()) world().tweens().MoveLocalAxis(*model, Axis::Z, 8.0f, 1.0f).SetLoopPingPong();
    // Without a hub nothing is subscribed, and the arrow stays on the vehicle stage.
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionVehicleChooser.Subscribe<&GuideArrow::OnVehicleChooser>(this);
        hub->ActionCapacityFull.Subscribe<&GuideArrow::OnCapacityFull>(this);
        hub->ActionTriggerMachinesEnters.Subscribe<&GuideArrow::OnTriggerMachinesEnters>(this);
        hub->ActionTriggerMachinesExit.Subscribe<&GuideArrow::OnTriggerMachinesExit>(this);
        hub->ActionTriggerMachinesUpgradesEnters.Subscribe<&GuideArrow::OnTriggerMachinesUpgradesEnters>(this);
        hub->ActionTriggerMachinesUpgradesExit.Subscribe<&GuideArrow::OnTriggerMachinesUpgradesExit>(this);
        hub->ActionAreaIsWrecklot.Subscribe<&GuideArrow::OnAreaIsWrecklot>(this);
        subscribed_ = true;
    }
}

void GuideArrow::OnDestroy() {
    EventsManager* hub = EventsManager::Instance.Get();
    if (!hub || !subscribed_) return;
    hub->ActionVehicleChooser.Unsubscribe<&GuideArrow::OnVehicleChooser>(this);
    hub->ActionCapacityFull.Unsubscribe<&GuideArrow::OnCapacityFull>(this);
    hub->ActionTriggerMachinesEnters.Unsubscribe<&GuideArrow::OnTriggerMachinesEnters>(this);
    hub->ActionTriggerMachinesExit.Unsubscribe<&GuideArrow::OnTriggerMachinesExit>(this);
    hub->ActionTriggerMachinesUpgradesEnters.Unsubscribe<&GuideArrow::OnTriggerMachinesUpgradesEnters>(this);
    hub->ActionTriggerMachinesUpgradesExit.Unsubscribe<&GuideArrow::OnTriggerMachinesUpgradesExit>(this);
    hub->ActionAreaIsWrecklot.Unsubscribe<&GuideArrow::OnAreaIsWrecklot>(this);
    subscribed_ = false;
}

void GuideArrow::LateUpdate() {
    if (const GameObject* player = world().FindWithTag("MainCharacter")) transform().SetPosition(player->transform().position());
}

void GuideArrow::Update() {
    const GameObject* target = _target.Get();
    if (!target) {
        if (hasTarget) {
            ShowArrow(false);
            hasTarget = false;
        }
        return;
    }
    // Shown on the change only: showing every frame would undo the hiding done by the handlers.
    if (!hasTarget) {
        hasTarget = true;
        ShowArrow(true);
    }
    glm::vec3 direction = target->transform().position() - transform().position();
    // Normalizing a zero vector would give NaN; the zero put in its place ends at the heading test
    // below.
    direction = glm::length(direction) < 0.00001f ? glm::vec3(0) : glm::normalize(direction);
    // Straight down or up has no heading; keep the present one.
    if (glm::length(glm::vec2(direction.x, direction.z)) < 1e-4f) return;
    // The step reaches 1 from 1/180 s a frame upward: at 60 frames a second 180/60 = 3 is clamped
    // to 1 and the arrow faces the target at once, while at 360 it covers half the turn.
    const float t = std::clamp(180.0f * world().time().deltaTime(), 0.0f, 1.0f);
    Transform& self = transform();
    const glm::quat turn = self.rotation();
    const bool topLevel = !self.parent();
    // Bitwise equality of all three inputs guarantees the same result, so the write can be
    // skipped.
    if (topLevel && settled_ && std::memcmp(&turn, &settledTurn_, sizeof turn) == 0 &&
        std::memcmp(&direction, &settledAlong_, sizeof direction) == 0 && std::memcmp(&t, &settledStep_, sizeof t) == 0)
        return;
    self.SetRotation(Slerp(turn, LookRotation(direction), t));
    const glm::quat after = self.localRotation();
    // The local rotation read back is comparable with the world rotation only when there is no
    // parent. One changed bit means the arrow is still turning, and the next frame computes again.
    settled_ = topLevel && std::memcmp(&after, &turn, sizeof turn) == 0;
    settledTurn_ = turn;
    settledAlong_ = direction;
    settledStep_ = t;
}

void GuideArrow::Target(TargetList target) {
    currentTarget = target;
    switch (target) {
        case TargetList::Vehicle: _target = targetVehicle; break;
        case TargetList::Junkarea: _target = targetJunkarea; break;
        case TargetList::Dispatch: _target = targetDispatch; break;
        case TargetList::Upgrade: _target = targetUpgrade; break;
    }
}

void GuideArrow::ShowArrow(bool shown) {
    if (GameObject* model = arrow.Get()) model->SetActive(shown);
}

// True when the cash covers the next level of either speed or capacity; a missing controller or
// forklift counts as not affordable.
bool GuideArrow::UpgradeAffordable() const {
    const GameController* controller = GameController::Instance.Get();
    const UpgradeSubject* forkLift = GameServices::Of(world()).Subject(EventsManager::VehicleType::ForkLift).Get();
    if (!controller || !forkLift) return false;
    for (UpgradeStat stat : {UpgradeStat::Speed, UpgradeStat::Capacity}) {
        const UpgradeTrack* track = forkLift->Track(stat);
        // A track at its top (price -1) offers nothing to buy.
        const int price = track ? track->Price(forkLift->Level(stat)) : -1;
        // The sign test keeps -1 from passing as a price: with 0 cash, 0 >= -1 would hold.
        if (price >= 0 && controller->cash >= price) return true;
    }
    return false;
}

void GuideArrow::OnVehicleChooser(EventsManager::VehicleType vehicle) {
    if (currentTarget == TargetList::Vehicle && vehicle == EventsManager::VehicleType::ForkLift) Target(TargetList::Junkarea);
}

void GuideArrow::OnAreaIsWrecklot(bool isWrecklot) {
    // Inside the lot the arrow shows the way to it no longer.
    if (currentTarget == TargetList::Junkarea) ShowArrow(!isWrecklot);
}

void GuideArrow::OnCapacityFull() {
    if (currentTarget != TargetList::Junkarea) return;
    // The arrow may be hidden inside the lot, and Update won't show it while hasTarget is already
    // true.
    ShowArrow(true);
    Target(TargetList::Dispatch);
}

// Only hides; the stage stays Dispatch so that the exit handler can choose the next goal.
void GuideArrow::OnTriggerMachinesEnters(TriggerMachineType type) {
    if (currentTarget == TargetList::Dispatch && type == dispatchMachine) ShowArrow(false);
}

void GuideArrow::OnTriggerMachinesExit(TriggerMachineType type) {
    if (currentTarget != TargetList::Dispatch || type != dispatchMachine) return;
    Target(UpgradeAffordable() ? TargetList::Upgrade : TargetList::Junkarea);
    ShowArrow(true);
    // If the new target is unset, Update then sees it as lost and hides the arrow again.
    hasTarget = true;
}

void GuideArrow::OnTriggerMachinesUpgradesEnters(TriggerMachineType type) {
    if (currentTarget != TargetList::Upgrade || type != TriggerMachineType::Upgrades) return;
    ShowArrow(false);
    // The stage moves on at entry, which is why the exit handler below tests for Junkarea.
    Target(TargetList::Junkarea);
}

void GuideArrow::OnTriggerMachinesUpgradesExit(TriggerMachineType type) {
    if (currentTarget == TargetList::Junkarea && type == TriggerMachineType::Upgrades) ShowArrow(true);
}

}  // namespace wl
