#include "ui/TriggerSmasherUpgrade.h"

#include "core/EventsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace wl {

void TriggerSmasherUpgrade::Start() {
    transform().SetPosition(kPosition);
    if (GameObject* marker = icon.Get()) world().tweens().MoveLocalAxis(*marker, Axis::Z, -35.0f, 2.0f).SetEase(Ease::OutBack).SetLoopPingPong();
}

void TriggerSmasherUpgrade::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("MainCharacter")) return;
    if (EventsManager* hub = EventsManager::Instance.Get())
        hub->OnTriggerMachinesUpgradesEnters(EventsManager::TriggerMachineType::Smasher);
}

void TriggerSmasherUpgrade::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("MainCharacter")) return;
    if (EventsManager* hub = EventsManager::Instance.Get())
        hub->OnTriggerMachinesUpgradesExit(EventsManager::TriggerMachineType::Smasher);
}

}  // namespace wl
