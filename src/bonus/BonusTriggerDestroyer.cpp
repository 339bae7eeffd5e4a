/*
 * Passes the enter and exit events of the zone's trigger to the forklift singleton, for colliders
 * tagged MainCharacter only; whether anything is unloaded is decided there.
 */
#include "bonus/BonusTriggerDestroyer.h"

#include "bonus/BonusMachineDestroyer.h"
#include "bonus/BonusTruckForkLift.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace wl {

void BonusTriggerDestroyer::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("MainCharacter")) return;
    BonusTruckForkLift* forkLift = BonusTruckForkLift::Instance.Get();
    BonusMachineDestroyer* machine = bonusMachineDestroyer.Get();
    // A zone without its machine, or a scene without the forklift, unloads nothing.
    if (forkLift && machine) forkLift->OnForkliftEntersDestroyer(*machine);
}

void BonusTriggerDestroyer::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("MainCharacter")) return;
    // Exit passes no machine, because the forklift itself holds the one given on entry.
    if (BonusTruckForkLift* forkLift = BonusTruckForkLift::Instance.Get()) forkLift->OnForkliftExitDestroyer();
}

}  // namespace wl
