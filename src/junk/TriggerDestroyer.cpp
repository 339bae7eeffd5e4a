/*
 * Start replaces the local position the scene gave with the fixed one.
 */
#include "junk/TriggerDestroyer.h"

#include "platform/core/GameObject.h"

namespace wl {

void TriggerDestroyer::Start() {
    transform().SetLocalPosition(kLocalPosition);
}

}  // namespace wl
