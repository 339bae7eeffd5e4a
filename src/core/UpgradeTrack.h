#pragma once
// UpgradeTrack: one value a player buys in levels (a vehicle's capacity, a machine's earnings,
// the workers' speed...): its price table, its top level, the preference key its level is stored
// under and the texts the upgrade panels show. The level itself stays a field of its subject
// (`levelCapacity`, `levelWorkersSpeed`...); the track says what the level costs and means, and
// holds the one buying operation of the game:
//
//   levelSpeed = kSpeedTrack.Buy(world(), levelSpeed, isFree);   // then the subject re-applies
//
// Buying plays the upgrade sound, takes the price unless the step is free, raises the level held
// at the top and stores it. Levels read from the preferences are held inside [0, top] and written
// back when they had to move, so every table lookup stays valid.

#include <span>
#include <string>
#include <string_view>

namespace wl {

class Preferences;
class World;

struct UpgradeTrackDef {
    /// Where the bought level is stored.
    std::string_view key;
    int top = 0;
    /// The price of level i is element i; a level without a price cannot be bought.
    std::span<const int> prices;
    /// The next step's description; "{0}" is the next level's entry of `shownValues`.
    std::string_view nextText;
    std::span<const int> shownValues;
    /// The description once nothing more can be bought ("Full capacity").
    std::string_view fullText;
};

class UpgradeTrack {
public:
    constexpr explicit UpgradeTrack(UpgradeTrackDef def) : def_(def) {}

    std::string_view key() const { return def_.key; }
    int top() const { return def_.top; }

    /// The price of the level after `level`, -1 when there is none (the track is complete).
    int Price(int level) const;
    bool IsComplete(int level) const { return Price(level) == -1; }
    /// The next step's description, or the full text at the top.
    std::string Text(int level) const;
    /// `level` held inside [0, top].
    int Hold(int level) const;

    /// The stored level (0 when none), held inside the table; a level that had to move is stored back.
    int Load(Preferences& preferences) const;
    /// Buys the step after `level` (free after a rewarded video) and returns the new level.
    /// `withSound` false: the subject plays its own effect instead of the upgrade sound.
    int Buy(World& world, int level, bool isFree, bool withSound = true) const;

private:
    UpgradeTrackDef def_;
};

}  // namespace wl
