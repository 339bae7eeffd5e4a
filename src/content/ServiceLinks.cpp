/*
 * Fills the CoreLinks slots with small stateless functions that look their service up on each
 * call. The lower layers can thus ask for adverts and sounds without depending on the service
 * classes.
 */
#include "content/ServiceLinks.h"

#include "core/CoreLinks.h"
#include "services/AdsManager.h"
#include "services/SoundFX.h"

namespace wl {
namespace {

/// A link that calls one SoundFX effect while the sound player lives.
template <void (SoundFX::*Effect)()>
void PlaySound() {
    // The effect is a template argument, not a captured value, so each effect yields a plain
    // function whose address fits a link.
    if (SoundFX* sound = SoundFX::Instance.Get()) (sound->*Effect)();
}

}  // namespace

void LinkServices() {
    CoreLinks::showBanner = [] {
        if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowBanner();
    };
    CoreLinks::showInterstitial = [] {
        if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterstitial();
    };
    CoreLinks::playUpgrade = &PlaySound<&SoundFX::PlayUpgrade>;
    CoreLinks::playRide = &PlaySound<&SoundFX::PlayRide>;
    CoreLinks::playUnloadVehicle = &PlaySound<&SoundFX::PlayUnloadVehicle>;
    CoreLinks::playGrabVehicle = &PlaySound<&SoundFX::PlayGrabVehicle>;
    CoreLinks::playSpawnPowerup = &PlaySound<&SoundFX::PlaySpawnPowerup>;
    CoreLinks::isSoundOn = [] {
        const SoundFX* sound = SoundFX::Instance.Get();
        return !sound || sound->GetIsSoundOn() != 0;
    };
}

}  // namespace wl
