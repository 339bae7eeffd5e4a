#pragma once
// AdsManager: the game's one contact with the advertising network, a long-lived service of the boot
// scene. It keeps one rewarded video and one interstitial loaded, retries failed loads after
// 2, 4, 8, 16, 32 and then 64 s, paces interstitials with ISTimer, and turns the end of every
// rewarded video into one ActionRewardedEnded(isRewarded) on the bus: true when the player comes
// back from the video (watched or closed early), false only when it failed to open.
//
//   AdvertPlayer* ads = GameServices::Of(world()).adverts.Get();   // AdsManager fills the slot
//   if (ads && ads->IsRewardedReady()) ads->ShowRewarded("Refuel");
//   // ... the reward is granted in the panel's handler of ActionRewardedEnded(true)
//
// Lifecycle: Awake claims Instance and sets the first interstitial wait (180 s on the first launch
// ever, ISCooldownTime after); Start configures the network and initialises it 0.5 s later; 0.3 s
// after a successful start the eight callbacks are set and both adverts load. A failed start
// leaves the run without adverts. Every frame ISTimer runs down, without a lower bound.
//
// Scene-given: ISCooldownTime; privacyPolicyUrl (the run's setting; empty: the preference
// "privacyPolicyUrl"). The address is a setting of the build, never written into the program.

#include "core/AdvertPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sequence/Sequence.h"

#include <string>
#include <string_view>

namespace wl {

class AdService;
enum class AdKind;

class AdsManager : public Component, public AdvertPlayer {
public:
    static inline Ref<AdsManager> Instance;

    static constexpr std::string_view kFirstTimeDelayKey = "firstTimeDelayAds";
    static constexpr std::string_view kPrivacyPolicyKey = "privacyPolicyUrl";
    static constexpr float kFirstLaunchDelay = 180.0f;
    static constexpr int kMaxRetryExponent = 6;

    float ISCooldownTime = 90.0f;
    float ISTimer = 90.0f;
    int retryAttemptIS = 0;
    int retryAttemptRV = 0;
    std::string privacyPolicyUrl;

    /// The network has a rewarded video loaded.
    bool IsRewardedReady() const override;
    /// Shows the loaded rewarded video and restarts the interstitial wait; nothing (and no event)
    /// when none is loaded.
    void ShowRewarded(std::string_view placementID) override;
    /// The interstitial wait is over (ISTimer at or below 0).
    bool IsInterstitialReady() const { return ISTimer <= 0; }
    /// Shows the loaded interstitial ("DefaultIS") if the wait is over; a request inside the wait
    /// is dropped, not queued.
    void ShowInterstitial() override;
    /// The game shows no banner.
    void ShowBanner() override {}

    /// Seconds before load number `attempt` is retried: 2^min(6, attempt).
    static float RetryDelay(int attempt);
    /// The eight callbacks are set and the adverts keep loading.
    bool isInitialized() const { return initialized_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Sequence StartService();
    void OnInitializationResult(bool success, const std::string& error);
    void Initialized();
    void Load(AdKind kind);
    /// A failed load of `kind` is tried again after RetryDelay of its next attempt.
    void RetryLoad(AdKind kind, int& attempt, const std::string& error);

    void OnRewardedLoaded();
    void OnRewardedLoadFailed(const std::string& error);
    void OnRewardedOpenFailed(const std::string& error);
    void OnRewardedClosed(bool watchedToEnd);
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed(const std::string& error);
    void OnInterstitialOpenFailed(const std::string& error);
    void OnInterstitialClosed(bool rewarded);

    std::string PrivacyPolicyAddress() const;
    /// The world's network, or nullptr (logged once).
    AdService* Service() const;

    bool claimed_ = false;
    bool initialized_ = false;
    bool startAnswered_ = false;
    mutable bool warnedNoService_ = false;
};

}  // namespace wl
