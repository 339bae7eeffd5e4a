/*
 * Plays generated clips through an audio source and checks voices, volume, pitch, looping and
 * stopping. The world's audio module gets a silent backend that takes the place of a sound device
 * and keeps count of plays and the latest peak level. Tests read the number of voices from the
 * mixer and the rest from that backend, and let game time pass by running frames.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/audio/SilentBackend.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

class AudioSourceTest : public test::WorldFixture {
protected:
    AudioSourceTest() {
        // The world may already have an audio module; it is then reused, so that there is only
        // one.
        audio = world().GetModule<Audio>();
        if (!audio) audio = &world().EmplaceModule<Audio>();
        audio->SetBackend(std::make_unique<SilentBackend>(8000));
        // The module owns the backend it was just given; this pointer is only for looking at its
        // counts.
        silent = audio->backendAs<SilentBackend>();
        source = &Spawn<AudioSource>("Speaker");
    }

    /// A clip of `seconds` at a steady level, registered under `path`.
    ClipPtr Tone(std::string path, float seconds) {
        // At 8000 samples per second a clip of 0.5 seconds has 4000 samples. Each is 0.5, so the
        // peak of a single voice at full volume is 0.5 as well.
        auto clip = std::make_shared<const AudioClip>(std::move(path), 8000,
                                                      std::vector<float>(static_cast<size_t>(seconds * 8000), 0.5f));
        audio->clips().Register(clip);
        return clip;
    }

    Audio* audio = nullptr;
    SilentBackend* silent = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayRestartsItsOneVoiceWhilePlayOneShotAddsVoicesOnTop) {
    source->clip = Tone("SFX/test_long", 5.0f);
    source->Play();
    source->Play();
    EXPECT_EQ(audio->mixer().playingVoices(), 1);
    source->PlayOneShot(Tone("SFX/test_shot", 5.0f));
    source->PlayOneShot(Tone("SFX/test_shot", 5.0f));
    // One voice for Play, however often it is called, and one more for each one-shot.
    EXPECT_EQ(audio->mixer().playingVoices(), 3);
    // A new Play cuts only its own earlier voice, never the one-shots.
    source->Play();
    EXPECT_EQ(audio->mixer().playingVoices(), 3);
    // Restarts count as plays, so there are three although only one voice of this clip remains.
    EXPECT_EQ(silent->PlayCount("SFX/test_long"), 3);
    EXPECT_EQ(silent->PlayCount("SFX/test_shot"), 2);
}

TEST_F(AudioSourceTest, VolumeZeroCountsThePlayButMakesNoSound) {
    source->clip = Tone("SFX/test", 1.0f);
    source->volume = 0.0f;
    source->Play();
    RunFrames(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(silent->PlayCount("SFX/test"), 1);
    EXPECT_EQ(silent->AudiblePlayCount("SFX/test"), 0);
    EXPECT_FLOAT_EQ(silent->lastPeak(), 0.0f);

    source->volume = 1.0f;
    // The source's volume is now 1 but the one-shot's own scale is 0, so it stays silent. The main
    // voice follows the source's volume while it plays.
    source->PlayOneShot(source->clip, 0.0f);
    RunFrames(2);
    // The main voice can be heard by now, yet the count stays at 0: turning up a running voice
    // does not make it an audible play.
    EXPECT_EQ(silent->AudiblePlayCount("SFX/test"), 0);
    EXPECT_GT(silent->lastPeak(), 0.0f);  // the main voice, now turned up
}

TEST_F(AudioSourceTest, AOneShotKeepsTheVolumeItStartedWith) {
    source->PlayOneShot(Tone("SFX/test", 1.0f));
    // Turned down after the start, which a one-shot no longer follows; the peak stays at the
    // clip's full 0.5.
    source->volume = 0.0f;
    RunFrames(2);
    EXPECT_NEAR(silent->lastPeak(), 0.5f, 1e-3f);
}

TEST_F(AudioSourceTest, ASoundEndsWhenItHasPlayedOutInGameTime) {
    source->clip = Tone("SFX/test", 0.5f);
    source->Play();
    RunFor(0.4);
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesReachThePlayingVoice) {
    source->clip = Tone("SFX/test", 1.0f);
    source->Play();
    // At double pitch the 1 second clip lasts 0.5 seconds, so it is still playing at 0.45 and over
    // at 0.55.
    source->pitch = 2.0f;  // as a tween would write it
    RunFor(0.45);
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysOnUntilStopAndStopSilencesOneShotsToo) {
    source->clip = Tone("SFX/test", 0.2f);
    source->loop = true;
    source->Play();
    // Three seconds long, so it is still sounding when Stop comes after one second and has to be
    // cut off by it.
    source->PlayOneShot(Tone("SFX/other", 3.0f));
    RunFor(1.0);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    RunFrames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->mixer().playingVoices(), 0);
    EXPECT_FLOAT_EQ(silent->lastPeak(), 0.0f);
}

TEST_F(AudioSourceTest, DestroyingOrDisablingTheSourceStopsItsSound) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table may capture nothing and get the
        // source as an argument.
        void (*act)(AudioSource&);
    };
    const Case cases[] = {
        {"destroy", [](AudioSource& s) { Destroy(s.gameObject()); }},
        {"deactivate", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"disable", [](AudioSource& s) { s.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        AudioSource& speaker = Spawn<AudioSource>(c.what);
        speaker.clip = Tone("SFX/test", 5.0f);
        // With a looping clip the voice cannot end by itself; if none is left, the act has stopped
        // it.
        speaker.loop = true;
        speaker.Play();
        RunFrames(1);
        c.act(speaker);
        RunFrames(2);
        EXPECT_EQ(audio->mixer().playingVoices(), 0) << c.what;
    }
}

TEST_F(AudioSourceTest, PlayWithoutAClipWarnsAndPlaysNothing) {
    source->Play();
    // A missing clip is refused here too, and neither call counts as a play.
    source->PlayOneShot(nullptr);
    EXPECT_EQ(silent->totalPlays(), 0);
    EXPECT_TRUE(Logged("Play without a clip", LogLevel::Warning));
}

TEST_F(AudioSourceTest, TheCurrentWorldLoadsClipsByPath) {
    const ClipPtr grab = Audio::Load("SFX/grab_vehicle");
    ASSERT_NE(grab, nullptr);
    EXPECT_EQ(Audio::Load("SFX/grab_vehicle"), grab);  // made once, then shared
    // An unknown path gives null and an error in the log, so a caller has to be ready for null.
    EXPECT_EQ(Audio::Load("SFX/no_such_sound"), nullptr);
    EXPECT_TRUE(Logged("SFX/no_such_sound", LogLevel::Error));
}

}  // namespace
}  // namespace wl
