/*
 * Cash events carry no amount, so the handler reads the controller's cash again and either prints
 * it or starts a roll towards it. Both paths print through Show and store the value in
 * currentCash, from which the next step or roll is measured. Start shows the first value without a
 * roll, before it subscribes.
 */
#include "ui/UICashText.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

#include <cmath>

namespace wl {

void UICashText::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
}

void UICashText::Start() {
    const GameController* controller = GameController::Instance.Get();
    const int cash = controller ? controller->cash : 0;
    Show(cash);
    currentCash = static_cast<float>(cash);
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionCashChanged.Subscribe<&UICashText::OnCashChanged>(this);
        subscribed_ = true;
    }
}

void UICashText::Update() {
    if (CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1.0f;
}

void UICashText::OnDestroy() {
    EventsManager* hub = EventsManager::Instance.Get();
    if (subscribed_ && hub) hub->ActionCashChanged.Unsubscribe<&UICashText::OnCashChanged>(this);
}

void UICashText::OnCashChanged() {
    const GameController* controller = GameController::Instance.Get();
    if (!controller) return;  // the scene is being torn down: its controller went first
    // Cancelled before the branch, so that an older roll cannot write over a value shown at once.
    roll_.Cancel();
    const int cash = controller->cash;
    // Compared in double: a float cannot hold every cash value near the top of the range.
    if (std::abs(static_cast<double>(cash) - static_cast<double>(currentCash)) <= kStepAtOnce) {
        Show(cash);
        currentCash = static_cast<float>(cash);
        return;
    }
    roll_ = world()
                .tweens()
                .Value(&gameObject(), currentCash, static_cast<float>(cash), kRollSeconds,
                       [this](float value) {
                           // The label gets whole units while currentCash keeps the fraction: at
                           // 12.8 it reads 12, and a new roll would start from 12.8.
                           Show(static_cast<int>(std::floor(value)));
                           currentCash = value;
                       })
                .OnComplete([this, cash] {
                    // The roll ends on the captured integer, as a float would turn 16777217 into
                    // 16777216.
                    Show(cash);
                    currentCash = static_cast<float>(cash);
                });
}

void UICashText::Show(int value) {
    if (Label* label = textUI.Get()) label->SetText(fmt::format("{}", value));
}

}  // namespace wl
