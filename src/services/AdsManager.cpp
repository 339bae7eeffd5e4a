/*
 * Brings up the advert network, requests the next advert whenever one closes or fails to open, and
 * reports how a rewarded video ended. Control runs from Awake and Start through a delayed sequence
 * to the network's answer, then after a second delay to Initialized, which connects the callbacks
 * and requests the first loads. From there the callbacks drive everything: a failed load leads to
 * a delayed retry. Showing is gated by initialized_, and both advert kinds restart the shared
 * ISTimer that holds interstitials back.
 */
#include "services/AdsManager.h"

#include "core/EventsManager.h"
#include "core/GameServices.h"
#include "core/LongLivedService.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/AdService.h"
#include "platform/services/Browser.h"
#include "services/AdCaptions.h"

#include <algorithm>
#include <cmath>

namespace wl {
namespace {

constexpr float kInitializeDelay = 0.5f;
constexpr float kAfterInitializeDelay = 0.3f;
constexpr std::string_view kInterstitialPlacement = "DefaultIS";

// A network callback that reaches the manager only while it lives: the network may answer after
// the manager went, so the callback holds a handle, never the manager itself.
template <typename... Args>
std::function<void(Args...)> Forward(Ref<AdsManager> self, void (AdsManager::*method)(Args...)) {
    return [self, method](Args... args) {
        if (AdsManager* manager = self.Get()) (manager->*method)(args...);
    };
}

}  // namespace

// The clamp bounds both ends: attempt 3 gives 8 s, attempt 9 is treated as 6 and gives 64 s, and
// zero or a negative number gives 1 s.
float AdsManager::RetryDelay(int attempt) {
    return std::exp2(static_cast<float>(std::clamp(attempt, 0, kMaxRetryExponent)));
}

// ---- creation and start-up ----------------------------------------------------------------------

void AdsManager::Awake() {
    // A manager that does not get the instance leaves with claimed_ still false, so it neither
    // fills the advert slot nor uses up the first-launch flag.
    if (!ClaimLongLivedInstance(*this, Instance)) return;
    claimed_ = true;
    GameServices::Of(world()).adverts.Set(*this, *this);
    // The store directly, not the facade: the facade may not have claimed its instance yet, and
    // the creation steps of the boot services must not depend on each other's order.
    Preferences& store = world().preferences();
    // A missing key reads as 0 and means the first launch. The flag is written at once, so the
    // long wait is given a single time, however short this run is.
    if (store.GetInt(kFirstTimeDelayKey, 0) == 0) {
        ISTimer = kFirstLaunchDelay;
        store.SetInt(kFirstTimeDelayKey, 1);
    } else {
        ISTimer = ISCooldownTime;
    }
}

void AdsManager::Start() {
    AdService* service = Service();
    if (!service) return;
    // The settings must reach the network before Initialize, which StartService calls only after
    // its wait.
    service->Configure(
        AdConfig{.privacyPolicyUrl = PrivacyPolicyAddress(), .trackingPrompt = true, .privacyDialog = true});
    StartSequence(StartService(), "StartService");
}

Sequence AdsManager::StartService() {
    co_await Wait(kInitializeDelay);
    // Looked up after the wait instead of being carried across it, so a service that is gone by
    // then just ends the sequence.
    AdService* service = Service();
    if (!service) co_return;
    Log::Info("ads: initialising the advert network");
    Ref<AdsManager> self = this;
    service->Initialize([self](bool success, const std::string& error) {
        if (AdsManager* manager = self.Get()) manager->OnInitializationResult(success, error);
    });
}

void AdsManager::OnInitializationResult(bool success, const std::string& error) {
    // One answer counts: a repeated report must not subscribe and load twice.
    if (startAnswered_) return;
    startAnswered_ = true;
    // startAnswered_ is already set, so a failure is final: a later report of success is ignored
    // and initialized_ stays false, which keeps both show methods idle.
    if (!success) {
        Log::Info("ads: the advert network did not start ({}); no adverts this run", error);
        return;
    }
    auto initialized = [this] { Initialized(); };
    Invoke(kAfterInitializeDelay, initialized, "Initialized");
}

void AdsManager::Initialized() {
    AdService* service = Service();
    if (!service || initialized_) return;
    initialized_ = true;
    Ref<AdsManager> self = this;
    service->SetCallbacks(AdKind::Rewarded, {.loaded = Forward(self, &AdsManager::OnRewardedLoaded),
                                             .loadFailed = Forward(self, &AdsManager::OnRewardedLoadFailed),
                                             .openFailed = Forward(self, &AdsManager::OnRewardedOpenFailed),
                                             .closed = Forward(self, &AdsManager::OnRewardedClosed)});
    service->SetCallbacks(AdKind::Interstitial, {.loaded = Forward(self, &AdsManager::OnInterstitialLoaded),
                                                 .loadFailed = Forward(self, &AdsManager::OnInterstitialLoadFailed),
                                                 .openFailed = Forward(self, &AdsManager::OnInterstitialOpenFailed),
                                                 .closed = Forward(self, &AdsManager::OnInterstitialClosed)});
    Log::Info("ads: initialised; loading a rewarded video and an interstitial");
    // The loads come after both sets of callbacks, so even an immediate answer finds its handler.
    Load(AdKind::Rewarded);
    Load(AdKind::Interstitial);
}

void AdsManager::Update() {
    // A value far below zero means the same as zero to IsInterstitialReady, and restarts assign
    // the timer instead of adding to it, so no surplus carries over.
    ISTimer -= Time::DeltaTime();
}

void AdsManager::OnDestroy() {
    GameServices::Of(world()).adverts.Clear(*this);
    // Only the manager that connected the callbacks may remove them; a duplicate being destroyed
    // would otherwise cut off the live one.
    if (!claimed_ || !initialized_) return;
    // Asks the world directly because Service() would log a warning when there is no network.
    if (AdService* service = world().GetModule<AdService>()) {
        service->SetCallbacks(AdKind::Rewarded, {});
        service->SetCallbacks(AdKind::Interstitial, {});
    }
}

// ---- showing ------------------------------------------------------------------------------------

bool AdsManager::IsRewardedReady() const {
    // Before initialisation Service() is not even called, so polling this early cannot trigger its
    // warning.
    AdService* service = initialized_ ? Service() : nullptr;
    return service && service->IsLoaded(AdKind::Rewarded);
}

void AdsManager::ShowRewarded(std::string_view placementID) {
    if (!IsRewardedReady()) return;
    // Restarted here and again on closing, so time spent in the video does not count. With a 90 s
    // wait and a 30 s video, the next interstitial is possible 90 s after the close, not 60.
    ISTimer = ISCooldownTime;
    Service()->Show(AdKind::Rewarded, placementID, AdCaptions::For(placementID));
}

void AdsManager::ShowInterstitial() {
    AdService* service = initialized_ ? Service() : nullptr;
    if (!service || !service->IsLoaded(AdKind::Interstitial) || !IsInterstitialReady()) return;
    // The wait restarts before the advert opens and is not given back if opening fails.
    ISTimer = ISCooldownTime;
    service->Show(AdKind::Interstitial, kInterstitialPlacement);
}

// ---- loading and the network's callbacks ----------------------------------------------------------

void AdsManager::Load(AdKind kind) {
    if (AdService* service = Service()) service->Load(kind);
}

void AdsManager::RetryLoad(AdKind kind, int& attempt, const std::string& error) {
    // Counts through the caller's reference before computing the delay, so the first failure waits
    // 2 s, not 1. A successful load sets the counter back to 0.
    attempt += 1;
    const float delay = RetryDelay(attempt);
    Log::Info("ads: {} load failed ({}); retry {} in {} s", ToString(kind), error, attempt, delay);
    auto retry = [this, kind] { Load(kind); };
    // Each kind has its own name, which keeps the two pending retries apart.
    Invoke(delay, retry, kind == AdKind::Rewarded ? "RetryRewarded" : "RetryInterstitial");
}

void AdsManager::OnRewardedLoaded() {
    retryAttemptRV = 0;
}

void AdsManager::OnRewardedLoadFailed(const std::string& error) { RetryLoad(AdKind::Rewarded, retryAttemptRV, error); }

void AdsManager::OnRewardedOpenFailed(const std::string& error) {
    Log::Info("ads: rewarded video did not open ({})", error);
    // Reports false so that whoever waits for the reward learns that none is coming. The next load
    // follows without a delay and leaves the retry counter alone.
    if (EventsManager::Instance) EventsManager::Instance->OnRewardedEnded(false);
    Load(AdKind::Rewarded);
}

void AdsManager::OnRewardedClosed(bool /*watchedToEnd*/) {
    Load(AdKind::Rewarded);
    // The game grants the reward whenever the player comes back from a video, watched to its end
    // or closed early: only a video that never opened earns nothing.
    if (EventsManager::Instance) EventsManager::Instance->OnRewardedEnded(true);
    ISTimer = ISCooldownTime;
}

void AdsManager::OnInterstitialLoaded() {
    retryAttemptIS = 0;
}

void AdsManager::OnInterstitialLoadFailed(const std::string& error) {
    RetryLoad(AdKind::Interstitial, retryAttemptIS, error);
}

void AdsManager::OnInterstitialOpenFailed(const std::string& error) {
    Log::Info("ads: interstitial did not open ({})", error);
    // Unlike a rewarded video, an interstitial raises no event when it fails or closes; only the
    // next load is requested.
    Load(AdKind::Interstitial);
}

void AdsManager::OnInterstitialClosed(bool /*rewarded*/) {
    ISTimer = ISCooldownTime;
    Load(AdKind::Interstitial);
}

// ---- settings -----------------------------------------------------------------------------------

std::string AdsManager::PrivacyPolicyAddress() const {
    // The scene's value wins, and the preference is read only when that value is empty. A scene
    // value that fails the check below does not fall back to the preference.
    const std::string address =
        privacyPolicyUrl.empty() ? world().preferences().GetString(kPrivacyPolicyKey, "") : privacyPolicyUrl;
    if (address.empty()) return address;  // the network warns about a missing address itself
    if (!Browser::IsWebAddress(address)) {
        // Outside input: never handed on, and not echoed into the log either.
        Log::Warning(
            "ads: the privacy-policy address is not an http:// or https:// web address; the network gets none");
        return {};
    }
    return address;
}

AdService* AdsManager::Service() const {
    // The lookup is repeated on each call; only the warning is limited to one, through a mutable
    // flag because this method is const.
    AdService* service = world().GetModule<AdService>();
    if (!service && !warnedNoService_) {
        warnedNoService_ = true;
        Log::Warning("ads: the world has no advert service; no adverts this run");
    }
    return service;
}

}  // namespace wl
