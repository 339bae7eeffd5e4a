/*
 * Forwards each call to the advert manager, preferences or sound player, looking the instance up
 * anew every time so that a service may appear or vanish between calls.
 */
#include "ui/UpgradeServices.h"

#include "core/PrefsCtrl.h"

#include "services/AdsManager.h"
#include "services/SoundFX.h"

namespace wl {

bool UpgradeServices::IsRewardedReady() {
    if (AdsManager* ads = AdsManager::Instance.Get()) return ads->IsRewardedReady();
    return false;
}

void UpgradeServices::ShowRewarded(std::string_view placement) {
    // Without a manager no video starts and the caller is not told, so IsRewardedReady is the call
    // to ask first.
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowRewarded(placement);
}

void UpgradeServices::ShowInterstitial() {
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterstitial();
}

float UpgradeServices::RewardedCooldown() {
    if (PrefsCtrl* prefs = PrefsCtrl::Instance.Get()) return static_cast<float>(prefs->GetDefaultRVCooldown());
    // Five minutes, used only while no preferences object exists.
    return 300.0f;
}

void UpgradeServices::PlayShowPopup() {
    if (SoundFX* sound = SoundFX::Instance.Get()) sound->PlayShowPopup();
}

void UpgradeServices::PlayHidePopup() {
    if (SoundFX* sound = SoundFX::Instance.Get()) sound->PlayHidePopup();
}

void UpgradeServices::PlayTap() {
    if (SoundFX* sound = SoundFX::Instance.Get()) sound->PlayTap();
}

}  // namespace wl
