#include "bonus/BonusAnimateArrow.h"

#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace wl {

void BonusAnimateArrow::Start() {
    GameObject* pointer = icon.Get();
    if (!pointer) return;  // an arrow without its icon has nothing to move
    world().tweens().MoveLocalAxis(*pointer, Axis::Z, kSwingZ, 2.0f).SetEase(Ease::OutBack).SetLoopPingPong();
}

}  // namespace wl
