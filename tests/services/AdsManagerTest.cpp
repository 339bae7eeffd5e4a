/*
 * Runs the advert manager against a simulated network and checks its start-up, load retries,
 * interstitial waits, rewarded endings and captions. Boot puts the network into the world first,
 * then the manager and a watcher, and runs one frame. A test then moves game time on with RunUntil
 * or RunFor, asks for adverts, and reads the outcome from the network's counters, the manager's
 * fields or the events the watcher recorded.
 */
#include "services/AdsManager.h"

#include "core/EventsManager.h"
#include "platform/services/SimulatedAdService.h"
#include "services/AdCaptions.h"
#include "support/WorldFixture.h"

#include <gmock/gmock.h>

#include <optional>
#include <vector>

namespace wl {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Records every ActionRewardedEnded, as an offering panel would see it.
class RewardWatcher : public Component {
public:
    // One entry per event, in the order raised; true means the video counts as rewarded.
    std::vector<bool> ended;
    void Start() override {
        EventsManager::Instance->ActionRewardedEnded.Subscribe(this, &RewardWatcher::OnRewardedEnded);
    }
    void OnDestroy() override {
        // The events object may go before this component does, so Instance is checked before use.
        if (EventsManager::Instance)
            EventsManager::Instance->ActionRewardedEnded.Unsubscribe(this, &RewardWatcher::OnRewardedEnded);
    }
    void OnRewardedEnded(bool isRewarded) { ended.push_back(isRewarded); }
};

class AdsManagerTest : public test::WorldFixture {
protected:
    // The events object has to exist before the watcher starts, because its Start subscribes
    // through Instance without a check.
    AdsManagerTest() { Spawn<EventsManager>("EventsManager"); }

    /// The network, the manager (as the boot scene makes it) and a watcher; the manager started.
    AdsManager& Boot(SimulatedAdSettings settings = {}, bool firstLaunch = true, std::string privacyUrl = {}) {
        // The service is handed over in a unique_ptr, so network is a plain pointer that does not
        // own it. The cast down is valid because the module just added is a SimulatedAdService.
        network = static_cast<SimulatedAdService*>(
            &world().AddModule<AdService>(std::make_unique<SimulatedAdService>(settings)));
        // The stored key marks an earlier launch. It is written before the manager's first frame,
        // since the manager picks its first wait as it starts: 180 s on a first launch, 90 s on
        // later ones.
        if (!firstLaunch) world().preferences().SetInt(AdsManager::kFirstTimeDelayKey, 1);
        ads = &Spawn<AdsManager>("AdsManager", [&](AdsManager& m) { m.privacyPolicyUrl = privacyUrl; });
        watcher = &Spawn<RewardWatcher>("RewardWatcher");
        RunFrames(1);
        return *ads;
    }
    /// Runs until game time `t` (seconds since the world began).
    void RunUntil(double t) { RunFor(t - world().time().time()); }
    int Interstitials() const { return network->showCount(AdKind::Interstitial); }

    // These pointers are null until Boot has run, so a test calls Boot before it uses them or a
    // helper that reads them.
    SimulatedAdService* network = nullptr;
    AdsManager* ads = nullptr;
    RewardWatcher* watcher = nullptr;
};

// ---- start-up -------------------------------------------------------------------------------------

TEST_F(AdsManagerTest, StartConfiguresTheNetworkAndInitialisesItHalfASecondLater) {
    Boot({}, true, "https://wrecklot.example/privacy");
    EXPECT_EQ(network->config().privacyPolicyUrl, "https://wrecklot.example/privacy");
    EXPECT_TRUE(network->config().trackingPrompt);
    EXPECT_TRUE(network->config().privacyDialog);
    // The delays add up to a network ready at 0.5 + 0.1 = 0.6 s, a manager initialised and loading
    // at 0.9 s, and a video loaded at 1.4 s. The checks at 0.45, 0.7, 1.0 and 1.6 s fall before,
    // between and after these.
    RunUntil(0.45);
    EXPECT_FALSE(Logged("simulated network ready")) << "not before 0.5 s";
    // The network answers after 0.1 s, the callbacks follow 0.3 s later, then a 0.5 s load.
    RunUntil(0.7);
    EXPECT_TRUE(Logged("simulated network ready"));
    EXPECT_FALSE(ads->isInitialized());
    EXPECT_EQ(network->loadRequests(AdKind::Rewarded), 0);
    RunUntil(1.0);
    EXPECT_TRUE(ads->isInitialized());
    EXPECT_EQ(network->loadRequests(AdKind::Rewarded), 1);
    EXPECT_EQ(network->loadRequests(AdKind::Interstitial), 1);
    EXPECT_FALSE(ads->IsRewardedReady());
    RunUntil(1.6);
    EXPECT_TRUE(ads->IsRewardedReady());
}

TEST_F(AdsManagerTest, TheStoredPrivacyAddressIsUsedWhenTheRunGivesNone) {
    world().preferences().SetString(AdsManager::kPrivacyPolicyKey, "https://stored.example/p");
    Boot();
    EXPECT_EQ(network->config().privacyPolicyUrl, "https://stored.example/p");
}

TEST_F(AdsManagerTest, AnAddressThatIsNotAWebAddressIsNeverHandedOn) {
    world().preferences().SetString(AdsManager::kPrivacyPolicyKey, "javascript:alert(1)");
    Boot();
    // A rejected address reaches the network as empty text, and the log gets a warning.
    EXPECT_EQ(network->config().privacyPolicyUrl, "");
    EXPECT_TRUE(Logged("not an http:// or https:// web address", LogLevel::Warning));
}

TEST_F(AdsManagerTest, AFailedStartLeavesTheRunWithoutAdverts) {
    Boot({.initFails = true});
    // 200 s is past the first launch's 180 s wait, so it is the failed start that holds back the
    // interstitial below, not the wait.
    RunUntil(200);
    EXPECT_FALSE(ads->isInitialized());
    EXPECT_FALSE(ads->IsRewardedReady());
    EXPECT_EQ(network->loadRequests(AdKind::Rewarded), 0);
    EXPECT_EQ(network->loadRequests(AdKind::Interstitial), 0);
    ads->ShowInterstitial();
    RunFrames(1);
    EXPECT_EQ(Interstitials(), 0);
}

TEST_F(AdsManagerTest, ALaterManagerDestroysItselfAndTheFirstStaysInUse) {
    Boot();
    AdsManager& second = Spawn<AdsManager>("AdsManager (2)");
    RunFrames(1);
    // The newer manager is gone after that frame, so second serves only as an address to compare
    // and is not read through.
    EXPECT_EQ(AdsManager::Instance.Get(), ads);
    EXPECT_FALSE(AdsManager::Instance.Get() == &second);
    EXPECT_EQ(world().FindObjectsOfType<AdsManager>().size(), 1u);
}

// ---- retries --------------------------------------------------------------------------------------

class AdsManagerRetry : public AdsManagerTest, public ::testing::WithParamInterface<AdKind> {
protected:
    /// Game times at which the manager asked the network for an advert of the kind, until `until`.
    std::vector<double> LoadTimes(double until) {
        // The counter is looked at once per frame, so two requests within a frame count as one
        // time. Requests made before the call are not listed, because seen starts at the present
        // count.
        std::vector<double> times;
        int seen = network->loadRequests(GetParam());
        while (world().time().time() < until) {
            RunFrames(1);
            if (network->loadRequests(GetParam()) != seen) {
                seen = network->loadRequests(GetParam());
                times.push_back(world().time().time());
            }
        }
        return times;
    }
    int& Attempts() { return GetParam() == AdKind::Rewarded ? ads->retryAttemptRV : ads->retryAttemptIS; }
};

TEST_P(AdsManagerRetry, FailedLoadsRetryAfterTwoFourEightSixteenThirtyTwoThenSixtyFourSeconds) {
    // Instant answers, so the gap between two requests is the retry delay plus one frame.
    Boot({.fill = AdFill::None, .initLatency = 0, .loadLatency = 0});
    // The first request comes at about 0.5 + 0.3 = 0.8 s. The seven waits add up to 190 s, so 260
    // s has room for the eight requests needed to measure them.
    const std::vector<double> times = LoadTimes(260);
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64};
    ASSERT_GE(times.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(times[i + 1] - times[i], expected[i], 3 * kFrame) << "retry " << i + 1;
    }
}

TEST_P(AdsManagerRetry, ASuccessfulLoadResetsTheNextFailuresWaitToTwoSeconds) {
    Boot({.fill = AdFill::None, .initLatency = 0, .loadLatency = 0, .videoLength = 1});
    // Requests at about 0.8, 2.8 and 6.8 s have failed by 8 s, and the fourth is due at about 14.8
    // s.
    LoadTimes(1 + 2 + 4 + 1);  // three failures: waits of 2, 4 and 8 s under way
    EXPECT_EQ(Attempts(), 3);
    network->SetFill(AdFill::Ready);
    // This runs to about 17 s, past the fourth request, which now finds an advert and sets the
    // counter back to 0.
    RunFor(9);
    EXPECT_EQ(Attempts(), 0);
    ASSERT_TRUE(network->IsLoaded(GetParam()));

    // Showing uses the advert up; its close asks for the next one, which fails now.
    network->SetFill(AdFill::None);
    if (GetParam() == AdKind::Rewarded) {
        ads->ShowRewarded("Refuel");
    } else {
        RunUntil(181);  // past the first launch's wait
        ads->ShowInterstitial();
    }
    // The first time is the request made when the 1 s advert closes, the second its first retry.
    // Had the counter stayed at 3, the wait would be 16 s, beyond the 5 s watched here.
    const std::vector<double> times = LoadTimes(world().time().time() + 5);
    ASSERT_GE(times.size(), 2u);
    EXPECT_NEAR(times[1] - times[0], 2.0, 3 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, AdsManagerRetry, ::testing::Values(AdKind::Rewarded, AdKind::Interstitial),
                         [](const auto& test) { return std::string(ToString(test.param)); });

// ---- interstitial pacing --------------------------------------------------------------------------

struct PacingCase {
    const char* name;
    bool firstLaunch;
    std::optional<double> rewardedAt;  // a rewarded video shown at this time
    double blockedAt;                  // an interstitial request at this time is dropped
    double shownAt;                    // and one at this time shows
};

class AdsManagerPacing : public AdsManagerTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(AdsManagerPacing, InterstitialsWaitForTheirCooldown) {
    const PacingCase& c = GetParam();
    // A short video: its close restarts the wait at once, so the wait counts from the show.
    AdsManager& manager = Boot({.videoLength = 0.05f}, c.firstLaunch);
    // Without this video the wait would be over at 90 s, so the drop at 189.5 s can only come from
    // the video restarting it.
    if (c.rewardedAt) {
        RunUntil(*c.rewardedAt);
        ASSERT_TRUE(manager.IsRewardedReady());
        manager.ShowRewarded("BonusCash");
    }
    RunUntil(c.blockedAt);
    manager.ShowInterstitial();
    RunFrames(1);
    EXPECT_EQ(Interstitials(), 0) << "dropped during the wait";
    RunUntil(c.shownAt);
    manager.ShowInterstitial();
    RunFrames(1);
    EXPECT_EQ(Interstitials(), 1);
    // ShowInterstitial is called without a placement, and the network receives this default name.
    EXPECT_THAT(network->shownPlacements(), testing::Contains("DefaultIS"));
}

// The waits end at 180 s on the first launch, at 90 s on later ones, and at 100 + 90 = 190 s after
// the video; each shownAt is half a second past that.
INSTANTIATE_TEST_SUITE_P(Cases, AdsManagerPacing,
                         ::testing::Values(PacingCase{"FirstLaunchWaits180Seconds", true, std::nullopt, 60, 180.5},
                                           PacingCase{"LaterLaunchesWaitTheCooldown", false, std::nullopt, 89.5, 90.5},
                                           PacingCase{"ARewardedVideoAt100BlocksUntil190", false, 100, 189.5, 190.5}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AdsManagerTest, TheFirstLaunchIsRememberedSoTheNextLaunchWaitsOnlyTheCooldown) {
    AdsManager& manager = Boot();
    // ISTimer counts down, and Boot has already run one frame of it.
    EXPECT_FLOAT_EQ(manager.ISTimer, AdsManager::kFirstLaunchDelay - kFrame);
    EXPECT_EQ(world().preferences().GetInt(AdsManager::kFirstTimeDelayKey, 0), 1);
}

TEST_F(AdsManagerTest, TwoRequestsTenSecondsApartShowOneInterstitial) {
    AdsManager& manager = Boot({}, false);
    RunUntil(120);  // level end
    manager.ShowInterstitial();
    RunUntil(130);  // the upgrade panel closes
    manager.ShowInterstitial();
    // The show at 120 s restarts the wait, which is long over by 400 s. A request kept from 130 s
    // would have become a second show by then.
    RunUntil(400);  // a dropped request is not queued
    EXPECT_EQ(Interstitials(), 1);
}

TEST_F(AdsManagerTest, AnInterstitialsCloseRestartsTheWait) {
    AdsManager& manager = Boot({.videoLength = 5}, false);
    RunUntil(100);
    manager.ShowInterstitial();  // closes at 105
    // Counted from the show, the wait would end at 190 s; counted from the close, at 195 s. The
    // drop at 194 s and the show at 195.5 s tell the two apart.
    RunUntil(194);
    manager.ShowInterstitial();
    RunFrames(1);
    EXPECT_EQ(Interstitials(), 1);
    RunUntil(195.5);
    manager.ShowInterstitial();
    RunFrames(1);
    EXPECT_EQ(Interstitials(), 2);
}

// ---- the end of a rewarded video ------------------------------------------------------------------

struct EndCase {
    const char* name;
    // The video fails as it opens, so nothing plays.
    bool failOpen;
    bool closeEarly;  // the window's close button before the video's end
    bool expected;
};

class AdsManagerRewardedEnd : public AdsManagerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AdsManagerRewardedEnd, EveryVideoEndsWithOneEventAndANewLoad) {
    const EndCase& c = GetParam();
    // For an early close the video must not close by itself, so that the Close call below is what
    // ends it.
    AdsManager& manager = Boot({.videoLength = 5, .closesBySelf = !c.closeEarly}, false);
    RunUntil(2);
    ASSERT_TRUE(manager.IsRewardedReady());
    // Taken before the show, so that the later check counts just the load that follows the video's
    // end.
    const int loads = network->loadRequests(AdKind::Rewarded);
    // This applies to the next open, so it has to come before ShowRewarded.
    if (c.failOpen) network->FailNextOpen();
    manager.ShowRewarded("Worker");
    if (c.closeEarly) {
        RunFor(1);
        network->Close();
    }
    RunFor(c.failOpen ? 2 * kFrame : 6);
    EXPECT_THAT(watcher->ended, ElementsAre(c.expected));
    EXPECT_EQ(network->loadRequests(AdKind::Rewarded), loads + 1) << "a new video loads at once";
    // The extra time would let a late second event appear, and it lets the new video finish
    // loading.
    RunFor(30);
    EXPECT_EQ(watcher->ended.size(), 1u) << "one event per video";
    EXPECT_TRUE(manager.IsRewardedReady());
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsManagerRewardedEnd,
                         ::testing::Values(EndCase{"WatchedToItsEndIsRewarded", false, false, true},
                                           EndCase{"FailedToOpenIsNotRewarded", true, false, false},
                                           EndCase{"ClosedBeforeItsEndIsStillRewarded", false, true, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AdsManagerTest, ShowingWithoutALoadedVideoDoesNothingAndRaisesNothing) {
    AdsManager& manager = Boot({.fill = AdFill::None}, false);
    RunUntil(5);
    const float timer = manager.ISTimer;
    manager.ShowRewarded("Refuel");
    RunFor(10);
    // An offering panel hears nothing in this case, not even an event with false, so it cannot
    // wait for one to learn that no video was there.
    EXPECT_THAT(watcher->ended, IsEmpty());
    EXPECT_EQ(network->showCount(AdKind::Rewarded), 0);
    EXPECT_LT(manager.ISTimer, timer) << "the wait was not restarted";
}

// What the video screen says: the reward in words, never the placement's internal name.
struct CaptionCase {
    const char* placement;
    const char* caption;
};

class AdsManagerCaption : public AdsManagerTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(AdsManagerCaption, ARewardedVideoShowsWhatItPaysForInWords) {
    AdsManager& manager = Boot({}, false);
    RunUntil(2);
    manager.ShowRewarded(GetParam().placement);
    // Both texts are read straight after the show, with no frame run, while the video is still up.
    EXPECT_EQ(network->showingPlacement(), GetParam().placement) << "the network still gets the placement";
    EXPECT_EQ(network->showingCaption(), GetParam().caption);
}

// The last case has a placement without a caption: the caption comes out empty, and the video is
// still shown.
INSTANTIATE_TEST_SUITE_P(Placements, AdsManagerCaption,
                         ::testing::Values(CaptionCase{"ForkLiftCapacity", "Free upgrade: forklift capacity"},
                                           CaptionCase{"ForkLiftSpeed", "Free upgrade: forklift speed"},
                                           CaptionCase{"ShatterEarnings", "Free upgrade: destroyer earnings"},
                                           CaptionCase{"Refuel", "Refill the shredder truck's tank"},
                                           CaptionCase{"SomethingNew", ""}),  // no line rather than a code name
                         [](const auto& test) { return std::string(test.param.placement); });

TEST_F(AdsManagerTest, EveryPlacementTheGameShowsHasAPlayerFacingCaption) {
    // Every rewarded placement the offering panels pass (the advert manager's table of placements).
    for (const char* placement :
         {"PrizeSmallCash", "PrizeBigCash", "Earnings3x", "BonusCash", "GameBulldozer", "GameSort", "GameFastGrow",
          "BonusRewardCash", "BonusCashInGame", "Worker", "Refuel", "PowerUpSpeed", "ForkLiftCapacity", "ForkLiftSpeed",
          "BigForkLiftCapacity", "BigForkLiftSpeed", "CrusherGrind", "CrusherFuel", "CrusherEarnings",
          "ShreddingCapacity", "ShreddingSpeed", "ShreddingEarnings", "SmasherSpeed", "SmasherEarnings", "ShatterSpeed",
          "ShatterEarnings", "WorkersCapacity", "WorkersSpeed"}) {
        // The search is for the exact code name, letter case included, so "forklift capacity"
        // passes for ForkLiftCapacity. The list above is kept by hand: a new rewarded placement is
        // checked only once its name is added there.
        const std::string_view caption = AdCaptions::For(placement);
        EXPECT_FALSE(caption.empty()) << placement;
        EXPECT_EQ(caption.find(placement), std::string_view::npos) << placement << ": " << caption;
    }
}

}  // namespace
}  // namespace wl
