#pragma once
// BonusLot: a bonus level's lot counter (GameServices::bonusLot; the bonus controller provides it).

namespace wl {

class BonusLot {
public:
    /// Vehicles still to deliver in the bonus level.
    virtual int VehiclesLeft() const = 0;

protected:
    ~BonusLot() = default;
};

}  // namespace wl
