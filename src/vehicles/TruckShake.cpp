/*
 * Starts one endless ping-pong scale tween on its object and keeps no handle to it.
 */
#include "vehicles/TruckShake.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace wl {

void TruckShake::Start() {
    world().tweens().Scale(gameObject(), transform().localScale() * 1.01f, 0.25f).SetLoopPingPong();
}

}  // namespace wl
