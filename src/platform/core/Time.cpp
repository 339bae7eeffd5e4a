/*
 * Forwards the static clock reads to the current world's own clock.
 */
#include "platform/core/Time.h"

#include "platform/core/World.h"

namespace wl {

float Time::DeltaTime() { return World::Current().time().deltaTime(); }

double Time::Now() { return World::Current().time().time(); }

}  // namespace wl
