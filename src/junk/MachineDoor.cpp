/*
 * Turns a machine type into a short-lived handle holding at most one machine pointer and an open
 * flag decided at that moment. Receive then passes a car to whichever pointer is set, or drops the
 * call when the flag is false.
 */
#include "junk/MachineDoor.h"

#include "core/GameController.h"
#include "junk/MachineDestroyer.h"
#include "junk/MachineIman.h"
#include "junk/MachineSmasher.h"

namespace wl {

MachineDoor MachineDoor::Of(EventsManager::TriggerMachineType type) {
    using Type = EventsManager::TriggerMachineType;
    // These defaults, two null pointers and a closed flag, are the whole answer for Upgrades and
    // for a machine absent from the scene.
    MachineDoor door;
    switch (type) {
        case Type::Iman:
            door.magnet_ = MachineIman::Instance.Get();
            door.open_ = door.magnet_ && door.magnet_->_isUnlocked == 1 && !door.magnet_->IsFull();
            break;
        case Type::Smasher:
            door.machine_ = MachineSmasher::Instance.Get();
            door.open_ = door.machine_ != nullptr;
            break;
        case Type::Destroyer: {
            // Locked before level 10: nothing moves and the vehicle waits until it leaves.
            const GameController* controller = GameController::Instance.Get();
            door.machine_ = MachineDestroyer::Instance.Get();
            door.open_ = door.machine_ && controller && controller->IsShatterUnlocked();
            break;
        }
        case Type::Upgrades: break;
    }
    return door;
}

// Asks the magnet machine afresh, while open_ stays as Of() set it. The other machines leave
// magnet_ null and so never report full.
bool MachineDoor::IsFull() const { return magnet_ && magnet_->IsFull(); }

void MachineDoor::Receive(int color, CarType model) const {
    if (!open_) return;
    if (magnet_) {
        magnet_->IncCantVehicles();
        magnet_->vehicleColors.push_back(color);
        magnet_->vehicleTypes.push_back(model);
    } else if (machine_) {
        machine_->IncCantVehicles();
        machine_->vehicleColors.push_back(color);
        machine_->vehicleTypes.push_back(model);
    }
}

}  // namespace wl
