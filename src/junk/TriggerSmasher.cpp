/*
 * Start replaces the scene's local position; rotation and scale stay as given.
 */
#include "junk/TriggerSmasher.h"

#include "platform/core/GameObject.h"

namespace wl {

void TriggerSmasher::Start() {
    transform().SetLocalPosition(kLocalPosition);
}

}  // namespace wl
