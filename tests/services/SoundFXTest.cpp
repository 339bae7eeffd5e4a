/*
 * Drives the sound service in a real world with the audio module and reads the results from a
 * silent backend, which logs each play by clip path and volume instead of sounding it. The fixture
 * builds the world but not the service; a test calls Make when its preferences are as it wants
 * them, because the stored switch is read at start. Effects are then triggered and frames run by
 * hand, so the time between two plays is exact. Play counts tell whether an effect got through,
 * audible counts whether it had any volume, and the channel's state whether it became the main
 * sound or an overlay.
 */
#include "services/SoundFX.h"

#include "core/PrefsCtrl.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentBackend.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace wl {
namespace {

class SoundFXTest : public test::WorldFixture {
protected:
    // No SoundFX is made here, so a test body can still store a switch value before the service
    // starts and reads it.
    SoundFXTest() {
        audio = &world().EmplaceModule<Audio>();
        Spawn<PrefsCtrl>("PrefsCtrl");
    }

    /// The sound player as the boot scene makes it: two channels, then the service; started.
    SoundFX& Make() {
        {
            // The scope must close before the frame below runs. It keeps the object under
            // construction until both sources and the service are on it, so the service finds two
            // channels when it wakes.
            World::BuildScope build(world());
            GameObject& object = world().CreateObject("SoundFX");
            object.AddComponent<AudioSource>();
            object.AddComponent<AudioSource>();
            sound = &object.AddComponent<SoundFX>();
        }
        // One frame lets the service start, which loads its clips and reads the switch; the tests
        // may rely on both once Make returns.
        RunFrames(1);
        return *sound;
    }
    SilentBackend& backend() { return *audio->backendAs<SilentBackend>(); }
    int Plays(std::string_view path) { return backend().PlayCount(path); }
    int Audible(std::string_view path) { return backend().AudiblePlayCount(path); }
    // Usable only after Make, which sets `sound`; the one-channel test builds its own service and
    // leaves that pointer null.
    AudioSource& Channel(size_t index) { return *sound->audioSource.at(index).Get(); }

    Audio* audio = nullptr;
    SoundFX* sound = nullptr;
};

// ---- every effect ---------------------------------------------------------------------------------

struct EffectCase {
    const char* name;
    // A pointer to the member function, so one test body can run every effect; it is called as
    // (fx.*c.play)().
    void (SoundFX::*play)();
    const char* path;
    int channel;
    bool replace;  // becomes the channel's main sound (else it plays on top)
};

// Adds only the parameter interface: the fixture already derives from ::testing::Test, and
// TestWithParam would bring in that base a second time.
class SoundFXEffect : public SoundFXTest, public ::testing::WithParamInterface<EffectCase> {};

// Each case gets a fresh world, so the counts start at zero. That is why ShowPopup and HidePopup
// can both expect one play of the clip they share.
TEST_P(SoundFXEffect, PlaysItsSynthesisedClipOnItsChannel) {
    const EffectCase& c = GetParam();
    SoundFX& fx = Make();
    (fx.*c.play)();
    EXPECT_EQ(Plays(c.path), 1);
    EXPECT_EQ(Audible(c.path), 1);
    // The total guards against a second, unexpected clip, which the count by path would miss.
    EXPECT_EQ(backend().totalPlays(), 1);
    AudioSource& other = Channel(c.channel == 0 ? 1 : 0);
    EXPECT_FALSE(other.isPlaying());
    // isPlaying speaks for the channel's main sound alone: after a replace effect it is true,
    // while after an overlay it stays false even though the play was counted.
    EXPECT_EQ(Channel(static_cast<size_t>(c.channel)).isPlaying(), c.replace);
    EXPECT_EQ(ErrorCount(), 0) << "every clip path has a recipe";
}

// The expected wiring of each effect: clip path, channel and mode. An effect moved to another clip
// or channel needs its row changed here too.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundFXEffect,
    ::testing::Values(EffectCase{"GrabVehicle", &SoundFX::PlayGrabVehicle, "SFX/grab_vehicle", 0, true},
                      EffectCase{"UnloadVehicle", &SoundFX::PlayUnloadVehicle, "SFX/sfxMonedasRecolectar", 0, true},
                      EffectCase{"SpawnPowerup", &SoundFX::PlaySpawnPowerup, "SFX/powerup_spawn", 1, true},
                      EffectCase{"ShowPopup", &SoundFX::PlayShowPopup, "SFX/popup_swoosh", 1, true},
                      EffectCase{"HidePopup", &SoundFX::PlayHidePopup, "SFX/popup_swoosh", 1, true},
                      EffectCase{"Tap", &SoundFX::PlayTap, "SFX/bubble_effect_04", 1, true},
                      EffectCase{"Upgrade", &SoundFX::PlayUpgrade, "SFX/collect_item_12", 1, true},
                      EffectCase{"Ride", &SoundFX::PlayRide, "SFX/ride_vehicle", 1, false},
                      EffectCase{"Turbo", &SoundFX::PlayTurbo, "SFX/speeding_minigame_perfect", 1, false},
                      EffectCase{"Popup", &SoundFX::PlayPopup, "SFX/Special & Powerup (8)", 1, false},
                      EffectCase{"LevelCompleted", &SoundFX::PlayLevelCompleted, "SFX/collect_button", 1, false},
                      EffectCase{"Boom", &SoundFX::PlayBoom, "SFX/explosion_big", 1, false},
                      EffectCase{"Crush", &SoundFX::PlayCrush, "SFX/crush_vehicle", 1, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SoundFXTest, EveryClipFieldIsLoadedAtStart) {
    SoundFX& fx = Make();
    // The order must follow kClipPaths, since field i is compared with path i below.
    const ClipPtr fields[] = {fx.sfxGrabVehicle, fx.sfxUnloadVehicle, fx.sfxPowerupSpawn,   fx.sfxShowPopup,
                              fx.sfxHidePopup,   fx.sfxTap,           fx.sfxUpgrade,        fx.sfxRideVehicle,
                              fx.sfxTurbo,       fx.sfxPopup,         fx.sfxLevelCompleted, fx.sfxNuke,
                              fx.sfxCrush};
    // A path added to the service stops the build until its field is listed here.
    static_assert(std::size(fields) == SoundFX::kClipPaths.size());
    for (size_t i = 0; i < SoundFX::kClipPaths.size(); ++i) {
        // An assert, not an expect, because the next lines dereference the clip.
        ASSERT_TRUE(fields[i]) << SoundFX::kClipPaths[i];
        EXPECT_EQ(fields[i]->path(), SoundFX::kClipPaths[i]);
        EXPECT_GT(fields[i]->sampleCount(), 0) << SoundFX::kClipPaths[i];
    }
    // Compares the pointers, so two separately loaded copies of the same path would fail.
    EXPECT_EQ(fx.sfxShowPopup, fx.sfxHidePopup) << "show and hide share one clip";
}

// Ride is an overlay in the table above, yet unlike the other overlays tested here it also leaves
// its clip on the channel.
TEST_F(SoundFXTest, PlayRideMakesItsClipTheChannelsClip) {
    SoundFX& fx = Make();
    fx.PlayRide();
    EXPECT_EQ(Channel(1).clip, fx.sfxRideVehicle);
}

// ---- the gate of channel 0 ------------------------------------------------------------------------

TEST_F(SoundFXTest, FiveGrabsWithinATenthOfASecondPlayOneAndASixthAfterAFifthPlaysAgain) {
    SoundFX& fx = Make();
    for (int i = 0; i < 5; ++i) {
        fx.PlayGrabVehicle();
        // RunFor rounds to whole frames: 0.02 s is 1.2 frames, so one. The grabs fall on frames 0
        // to 4 and five frames have passed when the loop ends.
        RunFor(0.02);
    }
    EXPECT_EQ(Plays("SFX/grab_vehicle"), 1);
    // Six more frames, so the sixth grab comes 11 frames, about 0.18 s, after the one that played.
    RunFor(0.2 - 0.1);
    fx.PlayGrabVehicle();
    EXPECT_EQ(Plays("SFX/grab_vehicle"), 2);
}

TEST_F(SoundFXTest, AnUnloadRightAfterAGrabIsDroppedBecauseTheyShareTheGate) {
    SoundFX& fx = Make();
    fx.PlayGrabVehicle();
    RunFor(0.1);
    fx.PlayUnloadVehicle();
    EXPECT_EQ(Plays("SFX/sfxMonedasRecolectar"), 0);
    // The second try is 12 frames after the grab but only six after the dropped unload. Six frames
    // were too few a moment ago, so this also shows that a dropped effect does not restart the
    // gate.
    RunFor(0.1);
    fx.PlayUnloadVehicle();
    EXPECT_EQ(Plays("SFX/sfxMonedasRecolectar"), 1);
}

// Both taps come in the same frame as the grab, with no time between them, and both must still
// play.
TEST_F(SoundFXTest, TheGateLeavesChannelOneAlone) {
    SoundFX& fx = Make();
    fx.PlayGrabVehicle();
    fx.PlayTap();
    fx.PlayTap();
    EXPECT_EQ(Plays("SFX/bubble_effect_04"), 2);
}

// ---- replace and overlay --------------------------------------------------------------------------

TEST_F(SoundFXTest, AReplaceSoundCutsTheChannelsLastReplaceSoundAndAnOverlayCutsNothing) {
    SoundFX& fx = Make();
    fx.PlayShowPopup();
    // The mixer counts overlays as voices too, which isPlaying does not. The popup is one voice,
    // the tap takes its place, and the two overlays bring the count to three.
    EXPECT_EQ(audio->mixer().playingVoices(), 1);
    fx.PlayTap();
    EXPECT_EQ(audio->mixer().playingVoices(), 1) << "the popup sound was cut off";
    fx.PlayLevelCompleted();
    fx.PlayBoom();
    EXPECT_EQ(audio->mixer().playingVoices(), 3) << "overlays play on top";
    EXPECT_TRUE(Channel(1).isPlaying());
    // The overlays leave the tap as the channel's clip.
    EXPECT_EQ(Channel(1).clip, fx.sfxTap);
}

// ---- the switch -----------------------------------------------------------------------------------

TEST_F(SoundFXTest, WithTheSwitchOffEveryEffectPlaysAtVolumeZero) {
    // Stored before Make, as the service takes the switch over when it starts.
    world().preferences().SetInt(SoundFX::kSoundOnKey, 0);
    SoundFX& fx = Make();
    EXPECT_EQ(fx.GetIsSoundOn(), 0);
    fx.PlayGrabVehicle();
    fx.PlayTap();
    fx.PlayRide();
    fx.PlayLevelCompleted();
    // Muted effects are still started and counted; only their volume is zero. Code that skipped
    // them while the switch is off would fail here.
    EXPECT_EQ(backend().totalPlays(), 4);
    for (const SilentBackend::PlayRecord& play : backend().plays()) EXPECT_EQ(play.volume, 0.0f) << play.path;
}

TEST_F(SoundFXTest, ChangeSoundFlipsAndStoresTheSwitchAndOnlyTheNextEffectHearsIt) {
    SoundFX& fx = Make();
    fx.ChangeSound();
    EXPECT_EQ(fx.GetIsSoundOn(), 0);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(world().preferences().GetInt(SoundFX::kSoundOnKey, -1), 0);
    fx.PlayShowPopup();  // silent, and the channel keeps volume 0 while it plays
    fx.ChangeSound();
    EXPECT_EQ(world().preferences().GetInt(SoundFX::kSoundOnKey, -1), 1);
    // Gives a per-frame update the chance to push the new switch value into the channel, which
    // must not happen.
    RunFrames(1);
    EXPECT_EQ(Channel(1).volume, 0.0f) << "a playing sound keeps its volume";
    fx.PlayLevelCompleted();  // an overlay on the silent channel still sounds
    fx.PlayTurbo();
    EXPECT_EQ(Audible("SFX/popup_swoosh"), 0);
    EXPECT_EQ(Audible("SFX/collect_button"), 1);
    EXPECT_EQ(Audible("SFX/speeding_minigame_perfect"), 1);
    RunFrames(1);
    EXPECT_EQ(Channel(1).volume, 0.0f) << "overlays leave the channel's own sound as it was";
    // A replace effect sets the channel's volume afresh, so the tap is heard on the channel that
    // was silent until now.
    fx.PlayTap();
    EXPECT_EQ(Audible("SFX/bubble_effect_04"), 1);
}

struct StoredCase {
    int stored;
    int soundOn;
};

class SoundFXStored : public SoundFXTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SoundFXStored, TheStoredSwitchIsReadAtStartAsOnOrOff) {
    world().preferences().SetInt(SoundFX::kSoundOnKey, GetParam().stored);
    EXPECT_EQ(Make().soundOn, GetParam().soundOn);
}

// Any value but 0 counts as on and is normalised to 1, negative ones included.
INSTANTIATE_TEST_SUITE_P(Values, SoundFXStored,
                         ::testing::Values(StoredCase{1, 1}, StoredCase{0, 0}, StoredCase{7, 1}, StoredCase{-1, 1}),
                         [](const auto& test) {
                             const int stored = test.param.stored;
                             // Test names may not contain a minus sign, so -1 becomes
                             // "StoredMinus1".
                             return "Stored" + (stored < 0 ? "Minus" + std::to_string(-stored) : std::to_string(stored));
                         });

// Nothing has been written to the preferences here, so this checks the default for a missing key.
TEST_F(SoundFXTest, FreshStoreMeansSoundOn) {
    EXPECT_EQ(Make().GetIsSoundOn(), 1);
}

// ---- creation ---------------------------------------------------------------------------------------

TEST_F(SoundFXTest, ALaterSoundPlayerDestroysItselfAndTheFirstStaysInUse) {
    SoundFX& first = Make();
    Spawn<SoundFX>("SoundFX (2)");
    // The later player needs a frame to be gone before the objects are counted.
    RunFrames(1);
    EXPECT_EQ(SoundFX::Instance.Get(), &first);
    EXPECT_EQ(world().FindObjectsOfType<SoundFX>().size(), 1u);
}

TEST_F(SoundFXTest, AnObjectWithOneChannelPlaysChannelZeroAndWarnsAboutTheRest) {
    SoundFX* fx = nullptr;
    {
        World::BuildScope build(world());
        GameObject& object = world().CreateObject("SoundFX");
        object.AddComponent<AudioSource>();
        fx = &object.AddComponent<SoundFX>();
    }
    RunFrames(1);
    // Logged also accepts lines worse than a warning; the error count at the end rules those out.
    EXPECT_TRUE(Logged("1 audio source(s), 2 needed", LogLevel::Warning));
    fx->PlayTap();
    fx->PlayGrabVehicle();
    // The tap belongs to the missing channel 1 and is dropped without an error, so the one play
    // counted is the grab on channel 0.
    EXPECT_EQ(backend().totalPlays(), 1);
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace wl
