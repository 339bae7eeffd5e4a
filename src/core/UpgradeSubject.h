#pragma once
// UpgradeSubject: a vehicle, a machine or the hired workers, as the upgrade panels see it. The
// subject registers itself in GameServices (Subject(VehicleType), Subject(TriggerMachineType) or
// workerUpgrades) and answers, per value it sells, with its track, its level and its own
// upgrade operation (its effect, the track's Buy, re-applying the new level).

#include "core/UpgradeTrack.h"

#include <string>

namespace wl {

/// The values a subject can sell; a subject has some of them.
enum class UpgradeStat { Capacity, Speed, Earnings, Grind, Fuel };

class UpgradeSubject {
public:
    /// The track of `stat`, or nullptr when the subject does not sell it.
    virtual const UpgradeTrack* Track(UpgradeStat stat) const = 0;
    /// The bought level of `stat` (the pips shown).
    virtual int Level(UpgradeStat stat) const = 0;
    /// Buys the next step of `stat` (free after a rewarded video).
    virtual void Buy(UpgradeStat stat, bool isFree) = 0;
    /// Cash per vehicle and bonus per finished vehicle, for the panels' status labels.
    virtual int GetEarnings() const { return 0; }
    virtual int GetBonusEarnings() const { return 0; }
    /// Vehicles a machine has received and not yet processed (the completion panel's payout).
    virtual int GetWaitingVehicles() const { return 0; }
    /// A lock of the subject's own (the destroyer's `_isUnlocked`); the panels add the game
    /// controller's unlock rules.
    virtual bool IsSubjectUnlocked() const { return true; }

    /// The next step's price, -1 when complete or not sold (from the track, unless the subject
    /// prices its steps itself).
    virtual int Price(UpgradeStat stat) const {
        const UpgradeTrack* track = Track(stat);
        return track ? track->Price(Level(stat)) : -1;
    }
    virtual std::string Text(UpgradeStat stat) const {
        const UpgradeTrack* track = Track(stat);
        return track ? track->Text(Level(stat)) : std::string();
    }

protected:
    ~UpgradeSubject() = default;
};

}  // namespace wl
