#pragma once
// AdCaptions: what the player reads under a rewarded video: the reward it pays for, in words
// ("Free upgrade: forklift capacity"). Placement names label impressions for the advert network
// and stay internal; every placement the game shows has its line here.

#include <string_view>

namespace wl {

class AdCaptions {
public:
    /// The player-facing line for `placement`; empty (no line at all) for a placement without one.
    static std::string_view For(std::string_view placement);
};

}  // namespace wl
