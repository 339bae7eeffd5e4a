/*
 * Reads `delay` once, at start, to schedule its object's removal.
 */
#include "core/AutoDestroy.h"

#include "platform/core/World.h"

namespace wl {

void AutoDestroy::Start() { world().Destroy(gameObject(), delay); }

}  // namespace wl
