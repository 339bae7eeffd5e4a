#pragma once
// Stand-ins for the boot scene's services, for tests that watch what the game asks of them:
// a sound player that reports every effect, and the haptic pulses counted through the world's
// simulated motor. Both belong to the test's world and go with it.

#include "core/GameServices.h"
#include "core/SoundPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/services/SimulatedHaptics.h"

#include <functional>
#include <memory>
#include <optional>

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

    void Awake() override { GameServices::Of(world()).sound.Set(*this, *this); }
    void OnDestroy() override { GameServices::Of(world()).sound.Clear(*this); }
};

/// A vehicle, machine or worker fleet not built into the test's scene: put it in the slot the
/// test needs and give it the answers the test wants.
class StandIn : public Component, public StackingVehicle, public UpgradeSubject, public WorkerFleet {
public:
    bool full = false;
    int earnings = 0;
    int bonusEarnings = 0;
    std::function<std::optional<int>(GameObject&)> freeTruck;

    bool GetIsFull() const override { return full; }
    const UpgradeTrack* Track(UpgradeStat) const override { return nullptr; }
    int Level(UpgradeStat) const override { return 0; }
    void Buy(UpgradeStat, bool) override {}
    int GetEarnings() const override { return earnings; }
    int GetBonusEarnings() const override { return bonusEarnings; }
    std::optional<int> FreeTruckOf(GameObject& fork) override { return freeTruck ? freeTruck(fork) : std::nullopt; }
};

/// The world's haptics (a simulated motor, added when missing) reporting each pulse to `onPulse`.
inline void WatchPulses(World& world, std::function<void(HapticPulse)> onPulse) {
    Haptics* haptics = world.GetModule<Haptics>();
    if (!haptics) haptics = &world.AddModule<Haptics>(std::make_unique<SimulatedHaptics>());
    haptics->AddListener(std::move(onPulse));
}

}  // namespace wl::test
