#pragma once
// MachineDoor: where a stacking vehicle hands its load over, whatever the machine. Found by the
// unloading zone's TriggerMachineType in the running scene:
//   MachineDoor door = MachineDoor::Of(type);
//   if (door.IsFull()) stop; else if (door.IsOpen()) door.Receive(color, model);
// The magnet machine takes cars until it is full and while it is unlocked; the smasher always;
// the destroyer only once the game controller's IsShatterUnlocked(). A zone without its machine
// in the scene is closed: the vehicle waits there as at a locked machine.

#include "core/CarType.h"
#include "core/EventsManager.h"

namespace wl {

class MachineIman;
class ProcessingMachine;

class MachineDoor {
public:
    static MachineDoor Of(EventsManager::TriggerMachineType type);

    /// The machine takes no more (the magnet machine's capacity).
    bool IsFull() const;
    /// The machine takes a car now.
    bool IsOpen() const { return open_; }
    /// Hands one car over: the machine counts and pays it, and queues its colour and model.
    void Receive(int color, CarType model) const;

private:
    MachineIman* magnet_ = nullptr;
    ProcessingMachine* machine_ = nullptr;
    bool open_ = false;
};

}  // namespace wl
