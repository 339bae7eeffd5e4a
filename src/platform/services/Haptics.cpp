/*
 * Looks up the current world's haptics module, null without a world.
 */
#include "platform/services/Haptics.h"

#include "platform/core/World.h"

namespace wl {

Haptics* Haptics::Current() {
    World* world = World::CurrentOrNull();
    return world ? world->GetModule<Haptics>() : nullptr;
}

}  // namespace wl
