/*
 * Turns the player's steps on and off a pad into bus events carrying the pad's type, and places
 * pads that have an icon. Without an event hub the steps are dropped silently.
 */
#include "ui/UpgradePad.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace wl {

void UpgradePad::OnPlayerEnter() {
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnTriggerMachinesUpgradesEnters(type_);
}

void UpgradePad::OnPlayerExit() {
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnTriggerMachinesUpgradesExit(type_);
}

void UpgradePad::PlaceWithIcon(glm::vec3 position, GameObject* icon) {
    transform().SetPosition(position);
    // The icon is optional; the pad is moved either way.
    if (icon) world().tweens().MoveLocalAxis(*icon, Axis::Z, -35.0f, 2.0f).SetEase(Ease::OutBack).SetLoopPingPong();
}

}  // namespace wl
