/*
 * Awake switches the container off before Start queues the callback that switches it on; the spawn
 * sound plays even without a container.
 */
#include "vehicles/PowerUp.h"

#include "core/GameServices.h"
#include "platform/core/World.h"

namespace wl {

void PowerUp::Awake() {
    if (GameObject* shown = container.Get()) shown->SetActive(false);
}

void PowerUp::Start() {
    Invoke(kShowAfter, [this] {
        if (GameObject* shown = container.Get()) shown->SetActive(true);
        GameServices::Of(world()).PlaySound(SoundEffect::SpawnPowerup);
    });
}

}  // namespace wl
