#include "ui/TriggerShatterUpgrade.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

namespace wl {

void TriggerShatterUpgrade::Start() {
    transform().SetPosition(kPosition);
    if (GameObject* marker = icon.Get()) world().tweens().MoveLocalAxis(*marker, Axis::Z, -35.0f, 2.0f).SetEase(Ease::OutBack).SetLoopPingPong();
    GameController* controller = GameController::Instance.Get();
    if (CanvasGroup* look = _canvasGroup.Get(); look && controller && controller->IsShatterUnlocked()) look->alpha = 1.0f;
}

void TriggerShatterUpgrade::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("MainCharacter")) return;
    if (EventsManager* hub = EventsManager::Instance.Get())
        hub->OnTriggerMachinesUpgradesEnters(EventsManager::TriggerMachineType::Destroyer);
}

void TriggerShatterUpgrade::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("MainCharacter")) return;
    if (EventsManager* hub = EventsManager::Instance.Get())
        hub->OnTriggerMachinesUpgradesExit(EventsManager::TriggerMachineType::Destroyer);
}

}  // namespace wl
