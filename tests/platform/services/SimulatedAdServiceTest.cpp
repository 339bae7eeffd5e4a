/*
 * Runs the simulated advert network through its life: initialise, load, show, close, with scripted
 * failures at each stage. MakeService installs the service and turns each callback into a line of
 * text in events, so a test can compare the whole history in order. Requests are answered in later
 * frames, which is why a RunFor or RunFrames stands between a call and the check of its result.
 * Record also notes whether a callback came outside a frame or on another thread.
 */
#include "platform/services/SimulatedAdService.h"

#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace wl {
namespace {

/// Marks the span of each frame from its input step to its end, so a callback can tell whether it
/// runs inside World::Tick. Added before the ad service, so its input hook runs first.
class FrameSpan : public WorldModule {
public:
    void OnInput(World&) override { inside = true; }
    void OnEndOfFrame(World&) override { inside = false; }
    bool inside = false;
};

class SimulatedAdServiceTest : public test::WorldFixture {
protected:
    /// Adds a simulated network with the given settings, initialises it and records every callback.
    SimulatedAdService& MakeService(SimulatedAdSettings settings) {
        frame_ = &world().EmplaceModule<FrameSpan>();
        // Registered under the AdService interface, as the game looks it up. The cast gets back
        // the concrete type, whose scripting calls the interface does not offer.
        ads = static_cast<SimulatedAdService*>(&world().AddModule<AdService>(std::make_unique<SimulatedAdService>(settings)));
        for (AdKind kind : {AdKind::Rewarded, AdKind::Interstitial}) {
            // Captured by copy in the callbacks below, because they run long after this loop
            // variable is gone.
            const std::string name = ToString(kind);
            ads->SetCallbacks(kind, {
                .loaded = [this, name] { Record(name + " loaded"); },
                .loadFailed = [this, name](const std::string& error) { Record(name + " load failed: " + error); },
                .openFailed = [this, name](const std::string& error) { Record(name + " open failed: " + error); },
                .closed = [this, name](bool rewarded) { Record(name + (rewarded ? " closed rewarded" : " closed")); },
            });
        }
        ads->Initialize([this](bool success, const std::string&) { Record(success ? "init ok" : "init failed"); });
        // Gives the answer to Initialize time to arrive, so the events of a test that uses
        // MakeService begin with "init ok" or "init failed".
        RunFor(0.2);
        return *ads;
    }

    // Both flags are only ever set, not cleared, so a single stray callback stays visible at the
    // end of the test. It reads frame_, so MakeService must have run first.
    void Record(std::string event) {
        events.push_back(std::move(event));
        outsideFrame |= !frame_->inside;
        offMainThread |= std::this_thread::get_id() != mainThread_;
    }

    SimulatedAdService* ads = nullptr;
    std::vector<std::string> events;
    bool outsideFrame = false;
    bool offMainThread = false;

private:
    FrameSpan* frame_ = nullptr;
    std::thread::id mainThread_ = std::this_thread::get_id();
};

using Events = std::vector<std::string>;

TEST_F(SimulatedAdServiceTest, ReadyFillLoadsEveryAdvertAfterHalfASecond) {
    MakeService({.fill = AdFill::Ready});
    ads->Load(AdKind::Rewarded);
    ads->Load(AdKind::Interstitial);
    // Checks on either side of the half second: nothing at 0.45 s, loaded at 0.55 s.
    RunFor(0.45);
    EXPECT_FALSE(ads->IsLoaded(AdKind::Rewarded));
    RunFor(0.1);
    EXPECT_TRUE(ads->IsLoaded(AdKind::Rewarded));
    EXPECT_TRUE(ads->IsLoaded(AdKind::Interstitial));
    EXPECT_EQ(events, (Events{"init ok", "rewarded loaded", "interstitial loaded"}));
}

TEST_F(SimulatedAdServiceTest, NoFillFailsEveryLoadAndNeverRetriesByItself) {
    MakeService({.fill = AdFill::None});
    ads->Load(AdKind::Rewarded);
    // Two minutes leave ample time for a hidden retry, which would raise loadRequests above 1 or
    // add a second failure to the events.
    RunFor(120);
    EXPECT_EQ(events, (Events{"init ok", "rewarded load failed: no fill"}));
    EXPECT_EQ(ads->loadRequests(AdKind::Rewarded), 1);
    EXPECT_FALSE(ads->IsLoaded(AdKind::Rewarded));
}

TEST_F(SimulatedAdServiceTest, FlakyFillFailsSomeLoadsAndOpensTheSameWayForTheSameSeed) {
    // Plays 40 rounds in a fresh world and returns the event history. ResetWorld invalidates the
    // old service and frame marker, and MakeService sets both pointers again. The waits of 0.6 s
    // and 5.1 s let each load and each video finish before the next round.
    auto run = [this](uint64_t seed) {
        ResetWorld({});
        events.clear();
        MakeService({.fill = AdFill::Flaky, .seed = seed});
        for (int i = 0; i < 40; ++i) {
            ads->Load(AdKind::Rewarded);
            RunFor(0.6);
            if (ads->IsLoaded(AdKind::Rewarded)) {
                ads->Show(AdKind::Rewarded, "Test");
                RunFor(5.1);
            }
        }
        return events;
    };
    const Events first = run(7);
    // Counts events by substring. "loaded" would also match "no advert loaded", but run shows an
    // advert only after IsLoaded, so that error does not occur and the sum of 40 below holds.
    const auto count = [&](std::string_view what) {
        return std::count_if(first.begin(), first.end(), [&](const std::string& e) { return e.find(what) != std::string::npos; });
    };
    EXPECT_GT(count("rewarded loaded"), 5);
    EXPECT_GT(count("load failed"), 5);
    EXPECT_GT(count("open failed"), 0);
    EXPECT_GT(count("closed rewarded"), 0);
    EXPECT_EQ(count("loaded") + count("load failed"), 40);  // one answer per load, no retries
    // The same seed must repeat the entire history, event for event, and a different seed must
    // not.
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(SimulatedAdServiceTest, CallbacksArriveOnTheMainThreadDuringALaterFrameNeverInsideTheCall) {
    MakeService({.fill = AdFill::Ready});
    ads->Load(AdKind::Rewarded);
    ads->Show(AdKind::Interstitial, "DefaultIS");  // nothing loaded: fails, but not right here
    EXPECT_EQ(events, (Events{"init ok"}));
    // The failed open is reported in the next frame and the load takes half a second, so the
    // interstitial's error comes first although Load was called before Show.
    RunFor(0.6);
    ads->Show(AdKind::Rewarded, "Refuel");
    RunFor(5.1);
    EXPECT_EQ(events, (Events{"init ok", "interstitial open failed: no advert loaded", "rewarded loaded",
                              "rewarded closed rewarded"}));
    EXPECT_FALSE(outsideFrame);
    EXPECT_FALSE(offMainThread);
}

TEST_F(SimulatedAdServiceTest, AShownVideoCountsDownClosesByItselfAndIsUsedUp) {
    MakeService({.fill = AdFill::Ready, .videoLength = 5.0f});
    ads->Load(AdKind::Rewarded);
    RunFor(0.6);
    ads->Show(AdKind::Rewarded, "PowerUpSpeed");
    EXPECT_TRUE(ads->showing());
    EXPECT_EQ(ads->showingPlacement(), "PowerUpSpeed");
    // The advert is used up when it is shown, not when it closes.
    EXPECT_FALSE(ads->IsLoaded(AdKind::Rewarded));
    RunFor(2.0);
    // After 2 s of a 5 s video 3 s are left. The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(ads->timeLeft(), 3.0f, 0.05f);
    RunFor(3.1);
    EXPECT_FALSE(ads->showing());
    EXPECT_EQ(events.back(), "rewarded closed rewarded");
    EXPECT_EQ(ads->shownPlacements(), (std::vector<std::string>{"PowerUpSpeed"}));
    EXPECT_TRUE(Logged("showing rewarded 'PowerUpSpeed'"));
    // A second show needs a new load.
    ads->Show(AdKind::Rewarded, "PowerUpSpeed");
    RunFrames(1);
    EXPECT_EQ(events.back(), "rewarded open failed: no advert loaded");
}

TEST_F(SimulatedAdServiceTest, InTheWindowTheVideoWaitsForItsCloseButton) {
    struct Case {
        double watchFor;
        const char* expected;
    };
    // Closing after 6 s earns the reward, closing after 2 s does not. The video is still showing
    // after 6 s because closesBySelf is off.
    for (const Case& c : {Case{6.0, "rewarded closed rewarded"}, Case{2.0, "rewarded closed"}}) {
        ResetWorld({});
        events.clear();
        MakeService({.fill = AdFill::Ready, .closesBySelf = false});
        ads->Load(AdKind::Rewarded);
        RunFor(0.6);
        ads->Show(AdKind::Rewarded, "Worker");
        RunFor(c.watchFor);
        EXPECT_TRUE(ads->showing());
        ads->Close();
        EXPECT_TRUE(ads->showing());  // the close reaches the game in the next frame
        RunFrames(1);
        EXPECT_FALSE(ads->showing());
        EXPECT_EQ(events.back(), c.expected);
    }
}

TEST_F(SimulatedAdServiceTest, BeforeInitialisationLoadsFailAndTheConfigurationIsKept) {
    // Built by hand instead of through MakeService, which would initialise it. frame_ is therefore
    // still null, so the callback below counts for itself and does not go through Record.
    ads = static_cast<SimulatedAdService*>(&world().AddModule<AdService>(std::make_unique<SimulatedAdService>()));
    ads->Configure({.privacyPolicyUrl = "https://example.com/privacy", .trackingPrompt = true, .privacyDialog = false});
    int failures = 0;
    // Adds 1 only when the error text matches exactly, so a load that fails for another reason
    // leaves the count at 0.
    ads->SetCallbacks(AdKind::Rewarded, {.loadFailed = [&](const std::string& error) { failures += error == "not initialised"; }});
    ads->Load(AdKind::Rewarded);
    RunFrames(1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(ads->config().privacyPolicyUrl, "https://example.com/privacy");
    EXPECT_FALSE(ads->config().privacyDialog);
    EXPECT_NE(AdService::Current(), nullptr);  // found under its interface
}

TEST_F(SimulatedAdServiceTest, ATestCanScriptTheFillAndAFailedOpen) {
    MakeService({.fill = AdFill::None});
    ads->Load(AdKind::Rewarded);
    RunFor(0.6);
    // The fill can change between loads: the first request has already failed with "no fill", and
    // the next one succeeds.
    ads->SetFill(AdFill::Ready);
    ads->Load(AdKind::Rewarded);
    RunFor(0.6);
    // Affects one open only. The second Show further down plays to its end and is rewarded.
    ads->FailNextOpen();
    ads->Show(AdKind::Rewarded, "Refuel");
    RunFrames(1);
    EXPECT_FALSE(ads->IsLoaded(AdKind::Rewarded));  // a failed open uses the advert up
    ads->Load(AdKind::Rewarded);
    RunFor(0.6);
    ads->Show(AdKind::Rewarded, "Refuel");
    RunFor(5.1);
    EXPECT_EQ(events, (Events{"init ok", "rewarded load failed: no fill", "rewarded loaded",
                              "rewarded open failed: the advert failed to open", "rewarded loaded",
                              "rewarded closed rewarded"}));
}

TEST_F(SimulatedAdServiceTest, AFailedStartLeavesEveryLoadFailing) {
    MakeService({.fill = AdFill::Ready, .initFails = true});
    // A load after a failed start still gets an answer, so a caller waiting for loaded or
    // loadFailed is not left hanging.
    ads->Load(AdKind::Rewarded);
    RunFor(1.0);
    EXPECT_EQ(events, (Events{"init failed", "rewarded load failed: not initialised"}));
}

TEST(AdFill, ParsesTheThreeCommandLineNamesOnly) {
    EXPECT_EQ(ParseAdFill("ready"), AdFill::Ready);
    EXPECT_EQ(ParseAdFill("none"), AdFill::None);
    EXPECT_EQ(ParseAdFill("flaky"), AdFill::Flaky);
    // Names are matched by exact case, and anything else gives nullopt instead of a default fill.
    EXPECT_EQ(ParseAdFill("Ready"), std::nullopt);
    EXPECT_EQ(ParseAdFill(""), std::nullopt);
}

}  // namespace
}  // namespace wl
