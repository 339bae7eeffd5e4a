/*
 * Finds the player-facing sentence for a placement name by a linear search through a table fixed
 * at compile time. Both columns are views of string literals, so a lookup allocates nothing and
 * its result stays valid for the whole run. Several placements share a caption, as the three bonus
 * level entries do, so a caption cannot be traced back to its placement.
 */
#include "services/AdCaptions.h"

#include <array>
#include <utility>

namespace wl {
namespace {

// Placement names as the offering panels pass them; the machines go by what the player sees of
// them (the shredder truck, the magnet machine, the smasher, the destroyer).
constexpr std::array<std::pair<std::string_view, std::string_view>, 28> kCaptions{{
    {"ForkLiftCapacity", "Free upgrade: forklift capacity"},
    {"ForkLiftSpeed", "Free upgrade: forklift speed"},
    {"BigForkLiftCapacity", "Free upgrade: big forklift capacity"},
    {"BigForkLiftSpeed", "Free upgrade: big forklift speed"},
    {"CrusherGrind", "Free upgrade: shredder truck grinding"},
    {"CrusherFuel", "Free upgrade: shredder truck fuel tank"},
    {"CrusherEarnings", "Free upgrade: shredder truck earnings"},
    {"ShreddingCapacity", "Free upgrade: magnet machine capacity"},
    {"ShreddingSpeed", "Free upgrade: magnet machine speed"},
    {"ShreddingEarnings", "Free upgrade: magnet machine earnings"},
    {"SmasherSpeed", "Free upgrade: smasher speed"},
    {"SmasherEarnings", "Free upgrade: smasher earnings"},
    {"ShatterSpeed", "Free upgrade: destroyer speed"},
    {"ShatterEarnings", "Free upgrade: destroyer earnings"},
    {"WorkersCapacity", "Free upgrade: worker capacity"},
    {"WorkersSpeed", "Free upgrade: worker speed"},
    {"Worker", "Hire a worker for free"},
    {"Refuel", "Refill the shredder truck's tank"},
    {"PowerUpSpeed", "Speed boost"},
    {"PrizeSmallCash", "Double your cash prize"},
    {"PrizeBigCash", "Double your cash prize"},
    {"Earnings3x", "Triple earnings for the rest of the level"},
    {"BonusCash", "Bonus cash for clearing the lot"},
    {"BonusRewardCash", "Multiply your bonus level cash"},
    {"BonusCashInGame", "Double your bonus cash"},
    {"GameBulldozer", "Play a bonus level"},
    {"GameSort", "Play a bonus level"},
    {"GameFastGrow", "Play a bonus level"},
}};

}  // namespace

// The match is exact and case-sensitive: "Refuel" gives "Refill the shredder truck's tank", while
// "refuel" gives the empty view.
std::string_view AdCaptions::For(std::string_view placement) {
    for (const auto& [name, caption] : kCaptions) {
        if (name == placement) return caption;
    }
    // This view has length 0 and a null data pointer, so test it with empty() and don't use data()
    // as a C string.
    return {};
}

}  // namespace wl
