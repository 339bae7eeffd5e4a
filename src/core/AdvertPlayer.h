#pragma once
// AdvertPlayer: what the game asks of the advert manager (GameServices::adverts; AdsManager
// provides it). A rewarded video's outcome comes back on the bus as ActionRewardedEnded.

#include <string_view>

namespace wl {

class AdvertPlayer {
public:
    /// A rewarded video is loaded and can be shown now.
    virtual bool IsRewardedReady() const = 0;
    /// Shows the loaded rewarded video under `placement`.
    virtual void ShowRewarded(std::string_view placement) = 0;
    /// An interstitial, if its cooldown allows.
    virtual void ShowInterstitial() = 0;
    virtual void ShowBanner() = 0;

protected:
    ~AdvertPlayer() = default;
};

}  // namespace wl
