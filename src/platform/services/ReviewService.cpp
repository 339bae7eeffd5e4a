/*
 * Looks up the current world's review module, or null without a world.
 */
#include "platform/services/ReviewService.h"

#include "platform/core/World.h"

namespace wl {

ReviewService* ReviewService::Current() {
    World* world = World::CurrentOrNull();
    return world ? world->GetModule<ReviewService>() : nullptr;
}

}  // namespace wl
