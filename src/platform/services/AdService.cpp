/*
 * Finds the advert service through the current world, giving null when there is no world.
 */
#include "platform/services/AdService.h"

#include "platform/core/World.h"

namespace wl {

const char* ToString(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

AdService* AdService::Current() {
    World* world = World::CurrentOrNull();
    return world ? world->GetModule<AdService>() : nullptr;
}

}  // namespace wl
