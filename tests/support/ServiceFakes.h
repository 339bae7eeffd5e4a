#pragma once
// Stand-ins for the boot scene's services, for tests that watch what the game asks of them:
// a sound player that reports every effect, a scripted advert manager, and the haptic pulses counted through the world's
// simulated motor. Both belong to the test's world and go with it.

#include "core/GameServices.h"
#include "core/SoundPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/services/SimulatedHaptics.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wl::test {

class SoundLog : public Component, public SoundPlayer {
public:
    /// Called with every effect the game plays.
    std::function<void(SoundEffect)> onPlay;
    bool soundOn = true;

    void Play(SoundEffect effect) override {
        if (onPlay) onPlay(effect);
    }
    bool IsSoundOn() const override { return soundOn; }
    void ChangeSound() override { soundOn = !soundOn; }

    void Awake() override { GameServices::Of(world()).sound.Set(*this, *this); }
    void OnDestroy() override { GameServices::Of(world()).sound.Clear(*this); }
};

/// The advert manager as a test scripts it: whether a video is ready, and the placements shown
/// (the test raises ActionRewardedEnded itself).
class AdvertLog : public Component, public AdvertPlayer {
public:
    bool ready = true;
    std::vector<std::string> shown;
    int interstitials = 0;

    bool IsRewardedReady() const override { return ready; }
    void ShowRewarded(std::string_view placement) override { shown.emplace_back(placement); }
    void ShowInterstitial() override { ++interstitials; }
    void ShowBanner() override {}

    void Awake() override { GameServices::Of(world()).adverts.Set(*this, *this); }
    void OnDestroy() override { GameServices::Of(world()).adverts.Clear(*this); }
};

/// A vehicle, machine or worker fleet not built into the test's scene: put it in the slot the
/// test needs and give it the answers the test wants.
class StandIn : public Component, public StackingVehicle, public UpgradeSubject, public WorkerFleet {
public:
    bool full = false;
    int earnings = 0;
    int bonusEarnings = 0;
    int waitingVehicles = 0;
    int level = 0;
    std::function<std::optional<int>(GameObject&)> freeTruck;

    bool GetIsFull() const override { return full; }
    const UpgradeTrack* Track(UpgradeStat) const override { return nullptr; }
    int Level(UpgradeStat) const override { return level; }
    void Buy(UpgradeStat, bool) override {}
    int GetEarnings() const override { return earnings; }
    int GetBonusEarnings() const override { return bonusEarnings; }
    int GetWaitingVehicles() const override { return waitingVehicles; }
    std::optional<int> FreeTruckOf(GameObject& fork) override { return freeTruck ? freeTruck(fork) : std::nullopt; }
    int NextTruckID() override { return ++lastTruckID; }
    int lastTruckID = 0;
};

/// The advert manager, as far as the game asks it: `ready` says whether a rewarded video is
/// loaded; every placement shown and every interstitial asked for is counted.
class AdvertStandIn : public Component, public AdvertPlayer {
public:
    bool ready = true;
    std::vector<std::string> shown;
    int interstitials = 0;

    bool IsRewardedReady() const override { return ready; }
    void ShowRewarded(std::string_view placement) override { shown.emplace_back(placement); }
    void ShowInterstitial() override { ++interstitials; }
    void ShowBanner() override {}

    void Awake() override { GameServices::Of(world()).adverts.Set(*this, *this); }
    void OnDestroy() override { GameServices::Of(world()).adverts.Clear(*this); }
};

/// The camera manager, as far as the vehicles ask it: each switch is recorded by name.
class CameraLog : public Component, public CameraSwitch {
public:
    std::vector<std::string> switches;

    void CamPlayerOn() override { switches.emplace_back("player"); }
    void CamVehicleOn() override { switches.emplace_back("vehicle"); }
    void CamVehicleFarOn() override { switches.emplace_back("far"); }
    void CamUpgradeOn() override { switches.emplace_back("upgrade"); }
    std::string last() const { return switches.empty() ? std::string() : switches.back(); }

    void Awake() override { GameServices::Of(world()).cameras.Set(*this, *this); }
    void OnDestroy() override { GameServices::Of(world()).cameras.Clear(*this); }
};

/// The world's haptics (a simulated motor, added when missing) reporting each pulse to `onPulse`.
inline void WatchPulses(World& world, std::function<void(HapticPulse)> onPulse) {
    Haptics* haptics = world.GetModule<Haptics>();
    if (!haptics) haptics = &world.AddModule<Haptics>(std::make_unique<SimulatedHaptics>());
    haptics->AddListener(std::move(onPulse));
}

}  // namespace wl::test
