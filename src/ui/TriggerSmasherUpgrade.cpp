/*
 * Hands the pad's fixed position and icon to the inherited placement.
 */
#include "ui/TriggerSmasherUpgrade.h"

namespace wl {

void TriggerSmasherUpgrade::Start() { PlaceWithIcon(kPosition, icon.Get()); }

}  // namespace wl
