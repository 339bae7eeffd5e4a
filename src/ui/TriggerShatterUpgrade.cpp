/*
 * Places the pad and its bobbing icon through the shared base, then reads the unlock state once to
 * choose full opacity.
 */
#include "ui/TriggerShatterUpgrade.h"

#include "core/GameController.h"
#include "platform/ui/CanvasGroup.h"

namespace wl {

void TriggerShatterUpgrade::Start() {
    PlaceWithIcon(kPosition, icon.Get());
    GameController* controller = GameController::Instance.Get();
    if (CanvasGroup* look = _canvasGroup.Get(); look && controller && controller->IsShatterUnlocked()) look->alpha = 1.0f;
}

}  // namespace wl
