#pragma once
// SoundSynth: the game's sound effects, made from oscillators, noise and envelopes instead of
// shipped as files, each when it is first heard (its clip knows its length before). One recipe per resource path; each clip is short, starts and ends at
// silence (no clicks), and is normalised so the set sits at one loudness.

#include "platform/audio/AudioClip.h"

#include <span>
#include <string_view>

namespace wl {

class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    /// The path of the engine loop of the player's vehicle: seamless, one second long.
    static constexpr std::string_view kEngineLoop = "SFX/engine_loop";

    /// Every path with a recipe.
    static std::span<const std::string_view> Paths();
    /// The clip for `path` (its samples made on first read), or nullptr when no recipe has that path.
    static ClipPtr Make(std::string_view path);
};

}  // namespace wl
