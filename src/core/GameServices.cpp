#include "core/GameServices.h"

#include "platform/core/World.h"

namespace wl {

GameServices& GameServices::Of(World& world) {
    if (GameServices* services = world.GetModule<GameServices>()) return *services;
    return world.EmplaceModule<GameServices>();
}

}  // namespace wl
