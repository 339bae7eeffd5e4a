#pragma once
// StackingVehicle: a vehicle whose forks lift junk vehicles onto a stack (the forklift, the big
// forklift, the super forklift). Junk asks it before it jumps on (GameServices::Stacker).

namespace wl {

class StackingVehicle {
public:
    /// The stack holds its capacity: further junk vehicles stay in the lot.
    virtual bool GetIsFull() const = 0;

protected:
    ~StackingVehicle() = default;
};

}  // namespace wl
