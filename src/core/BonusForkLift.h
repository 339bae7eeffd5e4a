#pragma once
// BonusForkLift: the forklift of a bonus run as its set-up pad sees it (GameServices::bonusForkLift;
// the bonus run's forklift provides it): the pad dresses it with a preset's levels before the ride.

namespace wl {

class BonusForkLift {
public:
    /// Gives the forklift the capacity and speed of these levels.
    virtual void Upgrade(int capacityLevel, int speedLevel) = 0;

protected:
    ~BonusForkLift() = default;
};

}  // namespace wl
