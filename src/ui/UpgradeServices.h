#pragma once
// UpgradeServices: the upgrade panels' calls into the advert manager and the sound player, in one
// place. Each call does nothing (or answers "no video") while its service does not exist, so the
// panels also run in tests and scenes without the boot scene's services.

#include <string_view>

namespace wl {

class UpgradeServices {
public:
    /// A rewarded video is loaded and can be shown now.
    static bool IsRewardedReady();
    /// Shows the loaded rewarded video; ActionRewardedEnded follows on the bus.
    static void ShowRewarded(std::string_view placement);
    /// An interstitial, if its cooldown allows.
    static void ShowInterstitial();
    /// Seconds a free offer is withheld after it was used.
    static float RewardedCooldown();

    static void PlayShowPopup();
    static void PlayHidePopup();
    static void PlayTap();
};

}  // namespace wl
