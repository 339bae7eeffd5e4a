/*
 * Sends light and medium pulses through the haptics interface and checks both the count kept per
 * kind and what the listeners hear. No test runs a frame, so listeners have to be called within
 * the impact call itself.
 */
#include "platform/services/SimulatedHaptics.h"

#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace wl {
namespace {

class SimulatedHapticsTest : public test::WorldFixture {
protected:
    Haptics& haptics = world().AddModule<Haptics>(std::make_unique<SimulatedHaptics>());
};

TEST_F(SimulatedHapticsTest, PulsesAreCountedByKindAndHeardByListeners) {
    std::vector<HapticPulse> heard;
    haptics.AddListener([&](HapticPulse pulse) { heard.push_back(pulse); });
    haptics.LightImpact();
    haptics.LightImpact();
    haptics.MediumImpact();
    EXPECT_EQ(haptics.pulseCount(HapticPulse::Light), 2);
    EXPECT_EQ(haptics.pulseCount(HapticPulse::Medium), 1);
    EXPECT_EQ(heard, (std::vector<HapticPulse>{HapticPulse::Light, HapticPulse::Light, HapticPulse::Medium}));
    EXPECT_NE(Haptics::Current(), nullptr);  // found under its interface
}

TEST_F(SimulatedHapticsTest, SwitchedOffNothingIsSentAndSwitchedOnAgainPulsesReturnAtOnce) {
    int heard = 0;
    const Haptics::ListenerId id = haptics.AddListener([&](HapticPulse) { ++heard; });
    EXPECT_TRUE(haptics.enabled());
    haptics.SetEnabled(false);
    // A pulse sent while switched off is dropped, not saved up: it is missing from the count and
    // is not delivered after switching on again.
    haptics.MediumImpact();
    EXPECT_EQ(haptics.pulseCount(HapticPulse::Medium), 0);
    EXPECT_EQ(heard, 0);
    haptics.SetEnabled(true);
    haptics.MediumImpact();
    EXPECT_EQ(heard, 1);
    haptics.RemoveListener(id);
    haptics.MediumImpact();
    EXPECT_EQ(heard, 1);
    // Two of the three medium pulses count. The last one had no listener left, so heard stays at 1
    // while the count still rises.
    EXPECT_EQ(haptics.pulseCount(HapticPulse::Medium), 2);
}

}  // namespace
}  // namespace wl
