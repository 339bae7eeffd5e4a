/*
 * Registers the zone as a singleton and turns its trigger events for the MainCharacter tag into
 * calls on the forklift, which does the unloading.
 */
#include "bonus/BonusTriggerSmasher.h"

#include "bonus/BonusMachineSmasher.h"
#include "bonus/BonusTruckForkLift.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace wl {

void BonusTriggerSmasher::Awake() {
    // With several zones, Instance is the one whose Awake ran last.
    Instance = this;
}

void BonusTriggerSmasher::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("MainCharacter")) return;
    BonusTruckForkLift* forkLift = BonusTruckForkLift::Instance.Get();
    BonusMachineSmasher* machine = bonusMachineSmasher.Get();
    // A zone without its machine, or a scene without the forklift, unloads nothing.
    if (forkLift && machine) forkLift->OnForkliftEntersSmasher(*machine);
}

void BonusTriggerSmasher::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("MainCharacter")) return;
    // The forklift ignores this call unless it is unloading and being ridden.
    if (BonusTruckForkLift* forkLift = BonusTruckForkLift::Instance.Get()) forkLift->OnForkliftExitSmasher();
}

}  // namespace wl
