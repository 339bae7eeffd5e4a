/*
 * Drives a Mixer directly, without a world or a device: voices are started, blocks of stereo
 * frames are mixed by hand, and the samples and the voices still playing are checked. Clips hold
 * one constant value, so an output level shows the gain applied to it and a voice's length can be
 * counted in frames. The last two tests cover mixing on a second thread while voices change, and
 * Advance, which must end voices exactly when Mix would without producing sound.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace wl {
namespace {

// At 1000 frames a second one frame is a millisecond, so sample counts in the tests read directly
// as durations.
constexpr int kRate = 1000;

ClipPtr Constant(float value, int samples, int rate = kRate) {
    return std::make_shared<const AudioClip>("test/constant", rate, std::vector<float>(samples, value));
}

/// Mixes `frames` frames and returns the left channel.
std::vector<float> MixLeft(Mixer& mixer, int frames, int rate = kRate) {
    std::vector<float> stereo(2 * frames);
    mixer.Mix(stereo.data(), frames, rate);
    std::vector<float> left(frames);
    // The output is interleaved, left then right, so the left sample of frame i sits at 2 * i.
    for (int i = 0; i < frames; ++i) left[i] = stereo[2 * i];
    return left;
}

/// Frames mixed in blocks of 10 until the voice stops playing.
int FramesUntilEnd(Mixer& mixer, VoiceId voice) {
    int frames = 0;
    // The cap keeps a voice that fails to end from hanging the test.
    while (mixer.IsPlaying(voice) && frames < 100000) {
        MixLeft(mixer, 10);
        frames += 10;
    }
    // Counted in whole blocks, so the result can exceed the true end by up to 9 frames; callers
    // need a tolerance of about 10.
    return frames;
}

TEST(Mixer, PitchPlaysTheClipFasterOrSlowerByResampling) {
    struct Case {
        float pitch;
        int clipRate;
        int expectedFrames;
    };
    // A clip of 1000 samples: 1 s at pitch 1 and equal rates; resampled when the rates differ.
    for (const Case& c : {Case{1.0f, kRate, 1000}, Case{2.0f, kRate, 500}, Case{0.5f, kRate, 2000}, Case{1.0f, 2 * kRate, 500}}) {
        Mixer mixer;
        // Expected frames are samples / pitch * kRate / clipRate: pitch 2 gives 1000 / 2 = 500,
        // and a clip at twice the rate also gives 500, as its 1000 samples last half a second.
        const VoiceId voice = mixer.Start(Constant(0.5f, 1000, c.clipRate), {.pitch = c.pitch});
        EXPECT_NEAR(FramesUntilEnd(mixer, voice), c.expectedFrames, 10) << "pitch " << c.pitch << " rate " << c.clipRate;
    }
}

TEST(Mixer, SumsVoicesIntoBothChannelsWithTheMasterVolume) {
    Mixer mixer;
    mixer.Start(Constant(0.25f, 1000), {.volume = 1.0f});
    mixer.Start(Constant(0.25f, 1000), {.volume = 0.5f});
    mixer.SetMasterVolume(0.5f);
    std::vector<float> stereo(2 * 100);
    mixer.Mix(stereo.data(), 100, kRate);
    // Samples 100 and 101 are the left and right of frame 50. The sum, 0.1875, lies below the
    // limiter's knee, so it must come through unchanged.
    EXPECT_NEAR(stereo[100], (0.25f + 0.125f) * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(stereo[100], stereo[101]);
}

TEST(Mixer, VolumeZeroPlaysInSilence) {
    Mixer mixer;
    const VoiceId voice = mixer.Start(Constant(0.8f, 1000), {.volume = 0.0f});
    const std::vector<float> out = MixLeft(mixer, 200);
    // Silence must not end a voice: only 200 of its 1000 frames have gone by.
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_FLOAT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
}

TEST(Mixer, StopEndsAtOnceButFadesOutWithinOneBlock) {
    Mixer mixer;
    const VoiceId voice = mixer.Start(Constant(0.5f, 5000), {});
    MixLeft(mixer, 100);
    mixer.Stop(voice);
    // Asked before any further mixing: the voice counts as ended from the call itself, though its
    // tail is still to be heard in the next block.
    EXPECT_FALSE(mixer.IsPlaying(voice));
    const std::vector<float> fade = MixLeft(mixer, 100);
    EXPECT_NEAR(fade.front(), 0.5f, 0.01f);  // no jump to silence
    EXPECT_LT(fade.back(), 0.01f);
    // Sorted when read backwards means the level never rises during the fade.
    EXPECT_TRUE(std::is_sorted(fade.rbegin(), fade.rend()));
    const std::vector<float> after = MixLeft(mixer, 100);
    EXPECT_FLOAT_EQ(*std::max_element(after.begin(), after.end()), 0.0f);
    EXPECT_EQ(mixer.playingVoices(), 0);
}

TEST(Mixer, ALoopingVoicePlaysUntilStopped) {
    Mixer mixer;
    const VoiceId voice = mixer.Start(Constant(0.5f, 100), {.loop = true});
    // Ten times the clip's length, so the voice has had to wrap around repeatedly.
    const std::vector<float> out = MixLeft(mixer, 1000);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_NEAR(out.back(), 0.5f, 1e-5f);
}

TEST(Mixer, WhenFullTheOldestOneShotMakesRoomButLoopsStay) {
    Mixer mixer;
    const VoiceId loop = mixer.Start(Constant(0.01f, 1000), {.loop = true});
    const VoiceId oldestShot = mixer.Start(Constant(0.01f, 1000), {});
    // Starts at 2 because the loop and the oldest shot already hold two places; the mixer is
    // exactly full after this, and the next start has to displace a voice.
    for (int i = 2; i < Mixer::kMaxVoices; ++i) mixer.Start(Constant(0.01f, 1000), {});
    const VoiceId newest = mixer.Start(Constant(0.01f, 1000), {});
    EXPECT_EQ(mixer.playingVoices(), Mixer::kMaxVoices);
    // The loop is older than any one-shot, so age alone would have picked it.
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_FALSE(mixer.IsPlaying(oldestShot));
    EXPECT_TRUE(mixer.IsPlaying(newest));
}

TEST(Mixer, BadValuesNeverReachTheOutput) {
    Mixer mixer;
    // Id 0 means no voice was started, here for a null clip and then for one without samples.
    EXPECT_EQ(mixer.Start(nullptr, {}), 0u);
    EXPECT_EQ(mixer.Start(Constant(0.5f, 0), {}), 0u);
    const VoiceId voice = mixer.Start(Constant(0.5f, 1000), {.volume = NAN, .pitch = NAN});
    // The voice began with NaN for both values and now gets an infinite volume and a negative
    // pitch, so both ways of setting them are covered.
    mixer.SetVolumeAndPitch(voice, INFINITY, -3.0f);
    mixer.Start(Constant(1.0f, 1000), {.volume = 1.0f});
    mixer.Start(Constant(1.0f, 1000), {.volume = 1.0f});  // sums past full scale
    for (float s : MixLeft(mixer, 100)) {
        EXPECT_TRUE(std::isfinite(s));
        EXPECT_LE(std::abs(s), 1.0f);
    }
}

TEST(Mixer, LoudSumsBendBelowFullScaleInsteadOfClipping) {
    EXPECT_FLOAT_EQ(Mixer::SoftLimit(0.5f), 0.5f) << "below the knee nothing changes";
    EXPECT_FLOAT_EQ(Mixer::SoftLimit(-0.75f), -0.75f);
    // Starts at 0.75, the highest level tried that passes unchanged, so the first bent value must
    // still come out above it. Each later sum must beat the one before, and even 40 must stay
    // strictly under 1 in float.
    float previous = 0.75f;
    for (float sum : {0.8f, 1.0f, 1.5f, 3.0f, 40.0f}) {
        const float out = Mixer::SoftLimit(sum);
        EXPECT_GT(out, previous) << sum << ": louder stays louder";
        EXPECT_LT(out, 1.0f) << sum;
        EXPECT_FLOAT_EQ(Mixer::SoftLimit(-sum), -out) << "symmetric";
        previous = out;
    }
}

TEST(Mixer, TheAudioThreadCanMixWhileTheGameStartsAndStopsVoices) {
    Mixer mixer;
    std::atomic<bool> done{false};
    std::atomic<int> blocks{0};
    std::thread device([&] {
        std::vector<float> stereo(2 * 256);
        while (!done) {
            mixer.Mix(stereo.data(), 256, 48000);
            ++blocks;
        }
    });
    const ClipPtr clip = Constant(0.1f, 2000);
    for (int i = 0; i < 2000; ++i) {
        const VoiceId voice = mixer.Start(clip, {.pitch = 1.0f + static_cast<float>(i % 7) * 0.1f});
        // The device thread may already have played this voice to its end, so changing or stopping
        // a voice that is no longer there has to be harmless.
        mixer.SetVolumeAndPitch(voice, 0.5f, 1.5f);
        if (i % 3 == 0) mixer.Stop(voice);
    }
    while (blocks < 10) std::this_thread::yield();
    done = true;
    // Joined before the checks and before the mixer and the flags go out of scope, since the
    // thread uses them by reference.
    device.join();
    EXPECT_LE(mixer.playingVoices(), Mixer::kMaxVoices);
}

TEST(Mixer, AdvanceEndsEveryVoiceAtTheFrameMixWouldAndNeverMakesItsClip) {
    // Lazy clips that count how often their sound was made.
    std::atomic<int> made{0};
    auto lazy = [&made](int samples) {
        return std::make_shared<const AudioClip>("test/lazy", kRate, samples, [&made, samples] {
            ++made;
            return std::vector<float>(static_cast<size_t>(samples), 0.5f);
        });
    };
    struct Voice {
        int samples;
        VoiceParams params;
        // The looping voice needs a stop, here at block 40, or the final check for zero playing
        // voices could not hold.
        int stopAtBlock = -1;  // -1: never stopped
        float pitchLater = 0;  // 0: unchanged
    };
    // Covers a plain voice, slow and fast pitches that do not divide evenly, a loop, a one-shot
    // stopped midway and a pitch changed while playing.
    const std::vector<Voice> voices = {
        {1000, {}},
        {997, {.pitch = 0.73f}},
        {333, {.pitch = 2.9f}},
        {512, {.volume = 0.4f, .loop = true}, 40},
        {1500, {.pitch = 1.1f}, 7},
        {800, {}, -1, 0.35f},
    };
    Mixer heard;
    Mixer unheard;
    std::vector<std::pair<VoiceId, VoiceId>> ids;
    // Each voice is started in both mixers, the lazy clip only in the unheard one, so a nonzero
    // count of made clips can only come from Advance's side.
    for (const Voice& v : voices) ids.emplace_back(heard.Start(Constant(0.5f, v.samples), v.params), unheard.Start(lazy(v.samples), v.params));
    // Uneven blocks at an odd rate, as a frame's worth of game time gives them.
    const int blocks[] = {133, 134, 133, 7, 250, 1};
    for (int block = 0; block < 240; ++block) {
        for (size_t i = 0; i < voices.size(); ++i) {
            if (voices[i].stopAtBlock == block) {
                heard.Stop(ids[i].first);
                unheard.Stop(ids[i].second);
            }
            if (voices[i].pitchLater > 0 && block == 3) {
                heard.SetVolumeAndPitch(ids[i].first, 1, voices[i].pitchLater);
                unheard.SetVolumeAndPitch(ids[i].second, 1, voices[i].pitchLater);
            }
        }
        // One round of six blocks is 658 frames, and 240 blocks make 40 rounds, or 26320 frames:
        // about 3.3 s at 7919 frames a second. The longest voice, 800 samples slowed to 0.35 from
        // block 3, ends after about 2.2 s, so all are over by the end.
        const int frames = blocks[block % std::size(blocks)];
        MixLeft(heard, frames, 7919);
        unheard.Advance(frames, 7919);
        for (size_t i = 0; i < voices.size(); ++i) {
            // Compared after each block, so an end that falls a single frame apart shows up
            // wherever a block boundary separates the two; the one-frame block narrows that gap.
            ASSERT_EQ(heard.IsPlaying(ids[i].first), unheard.IsPlaying(ids[i].second)) << "voice " << i << " block " << block;
        }
        ASSERT_EQ(heard.playingVoices(), unheard.playingVoices()) << "block " << block;
    }
    EXPECT_EQ(heard.playingVoices(), 0);
    EXPECT_EQ(made.load(), 0);
}

}  // namespace
}  // namespace wl
