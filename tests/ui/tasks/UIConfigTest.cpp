/*
 * Checks that the settings panel shows the stored switches and that a tap changes the stored
 * value, the live setting and the switch picture together. The fixture counts audible taps and
 * light haptic pulses, so the sound and vibration switches are judged by their effect. The last
 * test builds two worlds in turn over one preferences folder, where the file on disk is what
 * carries the first run's taps to the second.
 */
#include "ui/UIConfig.h"

#include "content/ui/PanelTemplates.h"
#include "core/Res.h"
#include "platform/ui/Image.h"
#include "ui/hud/HudFixture.h"

#include <vector>

namespace wl::test {
namespace {

class UIConfigTest : public HudFixture {
protected:
    UIConfigTest() {
        RegisterPanelTemplates(world());
        Spawn<Res>("Res");
        sound = &Spawn<SoundLog>("Sound");
        // A tap counts if sound is on at the moment it is played, so the count depends on whether
        // the panel plays the tap before or after flipping the switch.
        sound->onPlay = [this](SoundEffect effect) {
            if (effect == SoundEffect::Tap && sound->soundOn) ++audibleTaps;
        };
        WatchPulses(world(), [this](HapticPulse pulse) {
            if (pulse == HapticPulse::Light) ++lightPulses;
        });
    }
    UIConfig& Open() {
        Res::Instance->ShowUIConfig();
        RunFrames(1);
        UIConfig* panel = world().FindObjectOfType<UIConfig>();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Passing -1 as the fallback tells a stored 0 from a key that was never written.
    int Stored(const char* key, int fallback) { return world().preferences().GetInt(key, fallback); }

    SoundLog* sound = nullptr;
    int audibleTaps = 0;
    int lightPulses = 0;
};

TEST_F(UIConfigTest, TheSwitchesShowTheStoredValuesAndEachTapStoresAndAppliesAtOnce) {
    // Stored before the controller is created, so the value is already there when the settings are
    // read. Antialiasing has nothing stored and shows as off.
    world().preferences().SetInt("configShadows", 1);
    GameController& c = Controller();
    UIConfig& panel = Open();
    EXPECT_TRUE(GameServices::Of(world()).IsModalShown());
    EXPECT_EQ(panel.switchShadows->sprite, panel.switchOn);
    EXPECT_EQ(panel.switchAntialiasing->sprite, panel.switchOff);
    EXPECT_EQ(panel.switchVibration->sprite, panel.switchOn) << "haptics default on";
    EXPECT_EQ(panel.switchSounds->sprite, panel.switchOn);
    EXPECT_TRUE(world().quality().shadows);

    panel.TapShadows();
    EXPECT_FALSE(world().quality().shadows);
    EXPECT_EQ(Stored("configShadows", -1), 0);
    EXPECT_EQ(panel.switchShadows->sprite, panel.switchOff);

    // The stored switch and the applied quality use different numbers: on is kept as 1 but sets
    // antiAliasing to 2.
    panel.TapAntiAliasing();
    EXPECT_EQ(world().quality().antiAliasing, 2);
    EXPECT_EQ(Stored("configAntiAliasing", -1), 1);
    EXPECT_EQ(c.configAntiAliasing, 1);

    panel.TapClose();
    RunFrames(1);
    EXPECT_EQ(world().FindObjectOfType<UIConfig>(), nullptr);
    EXPECT_FALSE(GameServices::Of(world()).IsModalShown());
}

TEST_F(UIConfigTest, TappingSoundTwiceComesBackToTheStartWithOneAudibleTap) {
    Controller();
    UIConfig& panel = Open();
    panel.TapSound();
    EXPECT_FALSE(sound->soundOn);
    EXPECT_EQ(panel.switchSounds->sprite, panel.switchOff);
    panel.TapSound();
    EXPECT_TRUE(sound->soundOn);
    EXPECT_EQ(panel.switchSounds->sprite, panel.switchOn);
    // One tap sounds if both play at the same point: before the flip the first is heard, after it
    // the second. Mixing the two orders would give 0 or 2.
    EXPECT_EQ(audibleTaps, 1);
}

TEST_F(UIConfigTest, WithHapticsOffAPurchaseSendsNoPulseAndSwitchingBackRestoresThem) {
    GameController& c = Controller(1000);
    UIConfig& panel = Open();
    panel.TapVibration();
    EXPECT_EQ(Stored("configHaptics", -1), 0);
    EXPECT_EQ(panel.switchVibration->sprite, panel.switchOff);
    // Both purchases cost 10 of the 1000 cash, so the haptics switch is the one thing that differs
    // between them.
    c.RemoveCash(10);
    EXPECT_EQ(lightPulses, 0);
    panel.TapVibration();
    c.RemoveCash(10);
    EXPECT_EQ(lightPulses, 1);
}

}  // namespace
}  // namespace wl::test

#include "platform/prefs/FilePreferences.h"

#include <filesystem>

namespace wl::test {
namespace {

TEST(UIConfigRestart, TheSwitchesTappedInOneRunAreAppliedInTheNext) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "wrecklot-uiconfig-restart";
    // A folder left by an earlier run would make the first pass start with shadows on and fail its
    // first check.
    std::filesystem::remove_all(folder);
    for (int run = 0; run < 2; ++run) {
        // The world lives for one pass of the loop, so the first is destroyed before the second
        // opens the same folder.
        World world(WorldSettings{.preferences = std::make_unique<FilePreferences>(folder)});
        RegisterPanelTemplates(world);
        {
            World::BuildScope build(world);
            world.CreateObject("EventsManager").AddComponent<EventsManager>();
            world.CreateObject("Res").AddComponent<Res>();
            // The loading wait is set far beyond the few ticks of a run, so it does not end during
            // the test.
            world.CreateObject("GameController").AddComponent<GameController>().waitForLoading = 1e9f;
        }
        world.Tick(1.0f / 60);
        if (run == 0) {
            EXPECT_FALSE(world.quality().shadows);
            Res::Instance->ShowUIConfig();
            world.Tick(1.0f / 60);
            UIConfig* panel = world.FindObjectOfType<UIConfig>();
            ASSERT_NE(panel, nullptr);
            panel->TapShadows();
            panel->TapAntiAliasing();
            panel->TapVibration();
            world.Tick(1.0f / 60);  // the frame's end writes the file
        } else {
            // Run 0 flipped each of these three once from its default: shadows from off to on,
            // antialiasing from off to 2, haptics from on to 0.
            EXPECT_TRUE(world.quality().shadows);
            EXPECT_EQ(world.quality().antiAliasing, 2);
            EXPECT_EQ(GameController::Instance->configHaptics, 0);
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace wl::test
