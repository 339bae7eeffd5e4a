/*
 * Judges each synthesised clip by measuring its samples, with no stored audio to compare against:
 * peak level, silent edges, sign changes per second and the step across a loop. SoundSynth::Make
 * turns a path into a clip that knows its length at once and makes its samples on the first call
 * to samples(), so the order in which a test asks matters. The ClipLibrary tests cover what
 * surrounds the recipes: a path without one, many threads reading a new clip together, clips made
 * ahead while someone listens, and a registered clip that shares a recipe's path.
 */
#include "platform/audio/SoundSynth.h"

#include "platform/audio/ClipLibrary.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace wl {
namespace {

// The game's clip paths and the kind of sound each must be.
constexpr std::string_view kGamePaths[] = {
    "SFX/grab_vehicle",       "SFX/sfxMonedasRecolectar", "SFX/powerup_spawn", "SFX/popup_swoosh",
    "SFX/bubble_effect_04",   "SFX/collect_item_12",      "SFX/ride_vehicle",  "SFX/speeding_minigame_perfect",
    "SFX/Special & Powerup (8)", "SFX/collect_button",    "SFX/explosion_big",
};

// Takes the absolute value, so a deep trough counts as much as a crest; a clip without samples
// gives 0. Reading samples() makes the sound if that has not happened yet.
float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.samples()) peak = std::max(peak, std::abs(s));
    return peak;
}

/// Sign changes per second: high for bright, hissy sounds, low for rumbles.
float ZeroCrossingRate(const AudioClip& clip) {
    int crossings = 0;
    const auto& s = clip.samples();
    // Zero counts as positive, so -0.2, 0, 0.3 is one crossing, not two. Starting at 1 gives every
    // sample a left neighbour and leaves clips of zero or one sample at no crossings.
    for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    // Dividing by the length lets clips of different lengths be compared: a steady 100 Hz tone
    // crosses about 200 times a second however long it lasts.
    return static_cast<float>(crossings) / clip.length();
}

TEST(SoundSynth, EveryGameClipIsShortAudibleAndStartsAndEndsInSilence) {
    for (std::string_view path : kGamePaths) {
        const ClipPtr clip = SoundSynth::Make(path);
        // An ASSERT, because the lines below dereference the clip; a null ends the whole test, not
        // just this path.
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->path(), path);
        EXPECT_GT(clip->length(), 0.05f) << path;
        EXPECT_LT(clip->length(), 2.0f) << path;
        EXPECT_GT(Peak(*clip), 0.4f) << path;
        // A peak above 1 would leave the range of float audio samples and clip on output.
        EXPECT_LE(Peak(*clip), 1.0f) << path;
        // Edges at silence: no click when a sound starts or is played out.
        EXPECT_LT(std::abs(clip->samples().front()), 0.01f) << path;
        EXPECT_LT(std::abs(clip->samples().back()), 0.01f) << path;
    }
}

TEST(SoundSynth, NoTwoClipsSoundAlike) {
    // Length and brightness together tell every clip apart (the two uses of the swoosh share one path).
    std::map<std::string, std::pair<float, float>> seen;
    for (std::string_view path : SoundSynth::Paths()) {
        const ClipPtr clip = SoundSynth::Make(path);
        const std::pair<float, float> print{clip->length(), ZeroCrossingRate(*clip)};
        // Compares each new clip with those already seen, so every pair is checked once and no
        // clip meets itself.
        for (const auto& [other, otherPrint] : seen) {
            const bool sameLength = std::abs(print.first - otherPrint.first) < 0.02f;
            // The margin is a tenth of the larger rate: 1000 and 950 differ by 50, under 100, and
            // count as equally bright, while 1000 and 880 differ by 120 and do not. A pair fails
            // only if the lengths are also within 0.02 s.
            const bool sameBrightness = std::abs(print.second - otherPrint.second) < 0.1f * std::max(print.second, otherPrint.second);
            EXPECT_FALSE(sameLength && sameBrightness) << path << " vs " << other;
        }
        seen.emplace(std::string(path), print);
    }
}

TEST(SoundSynth, TheBoomRumblesBelowTheBrightSounds) {
    const float boom = ZeroCrossingRate(*SoundSynth::Make("SFX/explosion_big"));
    const float thump = ZeroCrossingRate(*SoundSynth::Make("SFX/grab_vehicle"));
    for (std::string_view bright : {"SFX/sfxMonedasRecolectar", "SFX/popup_swoosh", "SFX/collect_item_12"}) {
        const float rate = ZeroCrossingRate(*SoundSynth::Make(bright));
        // The limits are ratios between clips, not fixed rates, so a recipe can be retuned as long
        // as the low sounds stay at less than half the rate of these.
        EXPECT_GT(rate, 2 * boom) << bright;
        EXPECT_GT(rate, 2 * thump) << bright;
    }
}

TEST(SoundSynth, TheEngineLoopJoinsItsEndToItsStartWithoutASeam) {
    const ClipPtr loop = SoundSynth::Make(SoundSynth::kEngineLoop);
    ASSERT_NE(loop, nullptr);
    const auto& s = loop->samples();
    // The step across the seam is no bigger than an ordinary step inside the clip.
    float largestStep = 0;
    // Playing in a loop puts the first sample right after the last, so that jump is measured
    // against the largest step between neighbours inside the clip; a larger one would be heard as
    // a click on each round.
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    EXPECT_GT(Peak(*loop), 0.3f);
}

TEST(SoundSynth, AClipKnowsItsLengthBeforeItsSoundIsMadeAndItsRecipeKeepsToIt) {
    for (std::string_view path : SoundSynth::Paths()) {
        SCOPED_TRACE(path);
        const ClipPtr clip = SoundSynth::Make(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->made());
        // Must be read before samples() is called, since that call makes the sound and the count
        // would no longer be a promise.
        const int promised = clip->sampleCount();
        EXPECT_GT(promised, 0);
        EXPECT_EQ(clip->samples().size(), static_cast<size_t>(promised));
        EXPECT_TRUE(clip->made());
        // The last sample is the recipe's own fade to silence, not padding.
        EXPECT_NE(clip->samples()[static_cast<size_t>(promised) - 2], 0.0f);
    }
}

TEST(SoundSynth, TheSameRecipeMakesTheSameClipEveryRun) {
    // Compares the two vectors for exact equality, so any noise in the recipe has to start from
    // the same state on each call.
    EXPECT_EQ(SoundSynth::Make("SFX/explosion_big")->samples(), SoundSynth::Make("SFX/explosion_big")->samples());
}

class ClipLibraryTest : public test::WorldFixture {};

TEST_F(ClipLibraryTest, AnUnknownPathGivesNullAndAnErrorNamingIt) {
    ClipLibrary library;
    EXPECT_EQ(library.Load("SFX/nope"), nullptr);
    EXPECT_TRUE(Logged("SFX/nope", LogLevel::Error));
    EXPECT_FALSE(library.Contains("SFX/nope"));
}

TEST_F(ClipLibraryTest, ReadersOnManyThreadsGetOneClipMadeOnce) {
    std::atomic<int> made{0};
    const auto clip = std::make_shared<const AudioClip>("SFX/lazy", 8000, 4000, [&made] {
        ++made;
        return std::vector<float>(4000, 0.25f);
    });
    std::vector<std::thread> readers;
    std::atomic<int> right{0};
    // Checks the last element as well as the size, so a reader handed a vector still being filled
    // is not counted. Each thread adds 0 or 1 to the sum.
    for (int i = 0; i < 8; ++i) readers.emplace_back([&] { right += clip->samples().size() == 4000 && clip->samples()[3999] == 0.25f; });
    // Joining comes before the counters are read and before the locals that the threads hold by
    // reference go away.
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(made.load(), 1);
    EXPECT_EQ(right.load(), 8);
}

TEST_F(ClipLibraryTest, NobodyListeningNoClipIsEverMadeAndListeningTheyAreMadeAhead) {
    for (const bool listening : {false, true}) {
        SCOPED_TRACE(listening);
        // Declared outside the inner scope so the clips outlive the library and can be examined
        // once its workers are done.
        std::vector<ClipPtr> clips;
        {
            ClipLibrary library;
            library.SetListening(listening);
            for (std::string_view path : SoundSynth::Paths()) clips.push_back(library.Load(path));
        }  // listening, the clips were made side by side on workers, which the library waits for
        for (const ClipPtr& clip : clips) {
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->made(), listening) << clip->path();
            EXPECT_GT(clip->length(), 0.05f) << clip->path();
        }
    }
}

TEST_F(ClipLibraryTest, ARegisteredClipWinsOverTheRecipe) {
    ClipLibrary library;
    auto recorded = std::make_shared<const AudioClip>("SFX/grab_vehicle", 8000, std::vector<float>(80, 0.1f));
    library.Register(recorded);
    // Compares pointers, not sound: the path also has a recipe, and the library must hand back the
    // very clip that was registered.
    EXPECT_EQ(library.Load("SFX/grab_vehicle"), recorded);
}

}  // namespace
}  // namespace wl
