#include "ui/UIDayStatus.h"

#include "core/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace wl {

float UIDayStatus::Cleared(int left, int total) {
    if (total <= 0) return 1.0f;
    const double cleared = 1.0 - static_cast<double>(left) * 100.0 / static_cast<double>(total) / 100.0;
    // More left than counted (vehicles still counting themselves in) is no progress, not less.
    return static_cast<float>(std::clamp(cleared, 0.0, 1.0));
}

std::string UIDayStatus::ProgressText(float cleared) {
    if (cleared == 0.0f) return "CLEAR THE WRECKLOT!";
    if (cleared >= 1.0f) return "COMPLETED!";
    // 7 of 10 left is 30 %, not the 31 % that 0.3's binary error would round up to.
    const int percent = static_cast<int>(std::ceil(static_cast<double>(cleared) * 100.0 - 1e-3));
    return fmt::format("{0}%", percent);
}

void UIDayStatus::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
}

void UIDayStatus::Start() {
    if (const GameController* controller = GameController::Instance.Get()) totalVehicles = controller->cantVehicles;
    Invoke(kRecountDelay, [this] {
        const GameController* controller = GameController::Instance.Get();
        if (!controller) return;  // the level ended within the half second
        totalVehicles = controller->cantVehicles;
        if (Label* label = statusText.Get()) label->SetText(fmt::format("Lv. {0}", controller->level));
    });
}

void UIDayStatus::Update() {
    if (CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1.0f;
    const GameController* controller = GameController::Instance.Get();
    if (!controller) return;  // a bonus or staging scene without a level controller: the bar stands still
    p = Cleared(controller->cantVehicles, totalVehicles);
    if (GameObject* barObject = bar.Get())
        barObject->transform().SetLocalScale({totalVehicles == 0 ? 1.0f : p, 1.0f, 1.0f});
    if (Label* label = txLevelProgress.Get()) progressText_.Show(*label, [&] { return ProgressText(p); }, p);
}

}  // namespace wl
