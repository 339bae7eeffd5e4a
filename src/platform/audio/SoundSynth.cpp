#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace wl {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);

// A small deterministic noise source: every run makes bit-identical clips.
class Noise {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    uint32_t state_ = 0x2545F491u;
};

// A state-variable band-pass; `Low` gives its low-pass output from the same state.
class Filter {
public:
    /// Returns the band-pass output at `cutoff` Hz with resonance damping `q` (small = sharper).
    float Band(float input, float cutoff, float q) {
        Step(input, cutoff, q);
        return band_;
    }
    float Low(float input, float cutoff, float q = 1.2f) {
        Step(input, cutoff, q);
        return low_;
    }

private:
    void Step(float input, float cutoff, float q) {
        const float f = 2.0f * std::sin(kPi * std::min(cutoff, kRate / 6.0f) / kRate);
        low_ += f * band_;
        const float high = input - low_ - q * band_;
        band_ += f * high;
    }
    float low_ = 0;
    float band_ = 0;
};

// An oscillator whose frequency may change every sample (sweeps stay continuous).
class Oscillator {
public:
    float Sine(float frequency) {
        const float value = std::sin(2.0f * kPi * phase_);
        Advance(frequency);
        return value;
    }
    /// A soft saw: a few harmonics, bright but not harsh. The harmonics come from one sine and
    /// cosine by the angle-sum recurrence, sin(hx) = 2 cos(x) sin((h-1)x) - sin((h-2)x): start-up
    /// synthesises every clip, and the fanfare's chord alone took 28 sines a sample.
    float Saw(float frequency, int harmonics = 5) {
        float first = 0;
        float cosine = 0;
        ::sincosf(2.0f * kPi * phase_, &first, &cosine);
        const float twiceCos = 2.0f * cosine;
        float previous = 0;
        float current = first;
        float value = 0;
        for (int h = 1; h <= harmonics; ++h) {
            value += current / static_cast<float>(h);
            const float next = twiceCos * current - previous;
            previous = current;
            current = next;
        }
        Advance(frequency);
        return value * 0.6f;
    }
    /// Moves on without making the sample (a voice that has not started yet keeps its phase).
    void Skip(float frequency) { Advance(frequency); }

private:
    void Advance(float frequency) {
        phase_ += frequency / kRate;
        phase_ -= std::floor(phase_);
    }
    float phase_ = 0;
};

float Seconds(int i) { return static_cast<float>(i) / kRate; }
float Decay(float t, float tau) { return t < 0 ? 0.0f : std::exp(-t / tau); }
/// Rises over `attack` seconds, then decays with time constant `tau`.
float Pluck(float t, float attack, float tau) {
    if (t < 0) return 0;
    return (t < attack ? t / attack : 1.0f) * Decay(t - attack, tau);
}
/// Exponential sweep from `a` to `b` over `duration` seconds.
float Sweep(float t, float a, float b, float duration) { return a * std::pow(b / a, std::clamp(t / duration, 0.0f, 1.0f)); }
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

/// A bell-like tone starting at `start`: a fundamental with two soft, slightly stretched partials.
float Bell(float t, float start, float frequency, float tau) {
    const float u = t - start;
    if (u < 0) return 0;
    const float envelope = Pluck(u, 0.008f, tau);  // a softer onset: a ting, not a click
    const float w = 2.0f * kPi * frequency * u;
    return envelope * (std::sin(w) + 0.35f * std::sin(2.01f * w) * Decay(u, tau * 0.5f) +
                       0.15f * std::sin(3.02f * w) * Decay(u, tau * 0.3f));
}

/// How many samples a recipe of `seconds` makes: known before it runs, so a clip has its length
/// before its sound.
size_t SampleCount(float seconds) { return static_cast<size_t>(seconds * kRate); }

template <typename F>
std::vector<float> Render(float seconds, F&& sample) {
    std::vector<float> out(SampleCount(seconds));
    for (size_t i = 0; i < out.size(); ++i) out[i] = sample(Seconds(static_cast<int>(i)));
    return out;
}

/// Scales to `peak` and fades the first and last few milliseconds, so no clip clicks.
std::vector<float> Finish(std::vector<float> samples, float peak, bool fadeEdges = true) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0) {
        for (float& s : samples) s *= peak / loudest;
    }
    if (fadeEdges) {
        const size_t fade = std::min(samples.size() / 2, static_cast<size_t>(0.004f * kRate));
        for (size_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            samples[i] *= g;
            samples[samples.size() - 1 - i] *= g;
        }
    }
    return samples;
}

// ---- the recipes --------------------------------------------------------------------------------

std::vector<float> GrabThump(float seconds) {
    Oscillator body;
    Oscillator clank;
    Noise noise;
    Filter click;
    return Finish(Render(seconds, [&](float t) {
        const float low = body.Sine(Sweep(t, 150, 52, 0.12f)) * Decay(t, 0.07f);
        const float metal = clank.Sine(430) * Decay(t, 0.025f) * 0.25f;
        const float hit = click.Low(noise.Next(), 1800) * Decay(t, 0.008f) * 0.8f;
        return low + metal + hit;
    }), 0.8f);
}

std::vector<float> CoinJingle(float seconds) {
    // Two quick bright notes, B5 then E6: the classic "collected" interval.
    return Finish(Render(seconds, [](float t) {
        return 0.7f * Bell(t, 0.0f, Note(14), 0.06f) + Bell(t, 0.075f, Note(19), 0.14f) +
               0.25f * Bell(t, 0.075f, Note(31), 0.05f);
    }), 0.7f);
}

std::vector<float> Sparkle(float seconds) {
    // A quick rising arpeggio, C6 E6 G6 C7.
    constexpr std::array<int, 4> kSteps = {15, 19, 22, 27};
    return Finish(Render(seconds, [&](float t) {
        float sum = 0;
        for (size_t i = 0; i < kSteps.size(); ++i) sum += Bell(t, 0.07f * static_cast<float>(i), Note(kSteps[i]), 0.12f);
        return sum;
    }), 0.65f);
}

std::vector<float> Swoosh(float seconds) {
    Noise noise;
    Filter band;
    return Finish(Render(seconds, [&](float t) {
        const float u = t / seconds;
        const float envelope = std::pow(std::sin(kPi * u), 2.0f);
        return band.Band(noise.Next(), Sweep(t, 450, 2800, seconds), 0.5f) * envelope;
    }), 0.6f);
}

std::vector<float> Tap(float seconds) {
    // A bubble blip: a short sine whose pitch jumps up.
    Oscillator tone;
    return Finish(Render(seconds, [&](float t) { return tone.Sine(Sweep(t, 480, 1150, 0.05f)) * Pluck(t, 0.003f, 0.025f); }),
                  0.6f);
}

std::vector<float> UpgradeChime(float seconds) {
    // C5 E5 G5 rising, landing on a held C6 with the chord under it.
    return Finish(Render(seconds, [](float t) {
        return 0.6f * Bell(t, 0.0f, Note(3), 0.15f) + 0.6f * Bell(t, 0.08f, Note(7), 0.15f) +
               0.6f * Bell(t, 0.16f, Note(10), 0.2f) + Bell(t, 0.24f, Note(15), 0.3f) +
               0.3f * Bell(t, 0.24f, Note(10), 0.3f);
    }), 0.7f);
}

std::vector<float> EngineStart(float seconds) {
    // A starter motor cranking in bursts, then the engine catching and settling into its idle.
    Oscillator crank;
    Oscillator engine;
    Noise noise;
    Filter grit;
    return Finish(Render(seconds, [&](float t) {
        float value = 0;
        if (t < 0.4f) {
            const float burst = std::pow(0.5f + 0.5f * std::sin(2.0f * kPi * 9.0f * t), 3.0f);
            value += (crank.Saw(110, 4) * 0.4f + grit.Low(noise.Next(), 900) * 0.8f) * burst;
        }
        if (t > 0.3f) {
            const float u = t - 0.3f;
            const float rpm = u < 0.15f ? Sweep(u, 30, 70, 0.15f) : Sweep(u - 0.15f, 70, 45, 0.3f);
            const float firing = 0.6f + 0.4f * std::sin(2.0f * kPi * rpm * 0.5f * u);
            value += engine.Saw(rpm, 6) * firing * Pluck(u, 0.05f, 0.35f);
        }
        return value;
    }), 0.75f);
}

std::vector<float> TurboWhoosh(float seconds) {
    Noise noise;
    Filter band;
    Oscillator whine;
    return Finish(Render(seconds, [&](float t) {
        const float u = t / seconds;
        const float envelope = std::pow(u, 0.7f) * std::pow(1.0f - u, 1.5f) * 3.0f;
        const float air = band.Band(noise.Next(), Sweep(t, 300, 4200, seconds * 0.8f), 0.35f);
        return (air + 0.25f * whine.Sine(Sweep(t, 220, 900, seconds))) * envelope;
    }), 0.7f);
}

std::vector<float> Pop(float seconds) {
    Oscillator tone;
    Noise noise;
    Filter puff;
    return Finish(Render(seconds, [&](float t) {
        const float body = tone.Sine(Sweep(t, 950, 320, 0.06f)) * Pluck(t, 0.002f, 0.04f);
        const float air = puff.Band(noise.Next(), 2400, 0.8f) * Decay(t, 0.01f) * 0.6f;
        return body + air;
    }), 0.7f);
}

std::vector<float> LevelFanfare(float seconds) {
    // Three rising notes, then the full major chord held with a little vibrato; soft brass colour.
    struct Voice {
        Oscillator osc;
        int note;
        float start;
        float hold;
        float pitch = Note(note);
    };
    std::array<Voice, 7> voices = {Voice{{}, 3, 0.0f, 0.11f},  Voice{{}, 7, 0.12f, 0.11f},
                                   Voice{{}, 10, 0.24f, 0.11f}, Voice{{}, 15, 0.36f, 0.9f},
                                   Voice{{}, 10, 0.36f, 0.9f},  Voice{{}, 7, 0.36f, 0.9f},
                                   Voice{{}, 3, 0.36f, 0.9f}};
    return Finish(Render(seconds, [&](float t) {
        float sum = 0;
        // Voices that start together share their vibrato.
        float vibratoStart = -1;
        float vibrato = 1;
        for (Voice& v : voices) {
            const float u = t - v.start;
            if (v.start != vibratoStart) {
                vibratoStart = v.start;
                vibrato = u > 0.2f ? 1.0f + 0.006f * std::sin(2.0f * kPi * 5.5f * u) : 1.0f;
            }
            if (u < 0) {
                v.osc.Skip(v.pitch * vibrato);
                continue;
            }
            const float tone = v.osc.Saw(v.pitch * vibrato, 4);
            const float envelope = (u < 0.015f ? u / 0.015f : 1.0f) * (u < v.hold ? 1.0f : Decay(u - v.hold, 0.08f));
            sum += tone * envelope;
        }
        return sum;
    }), 0.7f);
}

std::vector<float> Boom(float seconds) {
    Noise noise;
    Filter rumble;
    Oscillator sub;
    return Finish(Render(seconds, [&](float t) {
        const float debris = rumble.Low(noise.Next(), Sweep(t, 3200, 160, 0.6f), 0.9f) * Decay(t, 0.4f);
        const float thump = sub.Sine(Sweep(t, 70, 28, 0.5f)) * Decay(t, 0.3f) * 1.2f;
        const float crack = noise.Next() * Decay(t, 0.012f) * 0.5f;
        return std::tanh(1.6f * (debris * 1.4f + thump + crack));
    }), 0.85f);
}

std::vector<float> Crush(float seconds) {
    // A car folding up in a press: a heavy thud, sheet metal crumpling in a run of dying crackles,
    // and the body panels ringing briefly (inharmonic partials, so it reads as metal, not a bell).
    constexpr std::array<float, 8> kCrackles = {0.0f, 0.035f, 0.08f, 0.12f, 0.17f, 0.23f, 0.3f, 0.39f};
    Noise noise;
    Filter crumple;
    Filter grit;
    Oscillator sub;
    return Finish(Render(seconds, [&](float t) {
        const float thud = sub.Sine(Sweep(t, 95, 38, 0.25f)) * Pluck(t, 0.004f, 0.12f);
        float crackle = 0;
        for (size_t i = 0; i < kCrackles.size(); ++i)
            crackle += Decay(t - kCrackles[i], 0.018f) * (1.0f - 0.09f * static_cast<float>(i));
        const float n = noise.Next();
        const float metal = crumple.Band(n, Sweep(t, 2400, 900, 0.5f), 0.6f) * crackle;
        const float rumble = grit.Low(n, 500) * Decay(t, 0.2f) * 0.6f;
        const float ring = (std::sin(2.0f * kPi * 313.0f * t) + 0.6f * std::sin(2.0f * kPi * 587.0f * t) +
                            0.35f * std::sin(2.0f * kPi * 1129.0f * t)) *
                           Pluck(t, 0.01f, 0.09f) * 0.22f;
        return std::tanh(1.4f * (thud * 1.1f + metal * 1.3f + rumble + ring));
    }), 0.8f);
}

std::vector<float> EngineLoop(float seconds) {
    // Exactly one second: 40 firing cycles and a 4 Hz wobble both close on themselves, so the loop
    // has no seam. No noise, which would not.
    return Finish(Render(seconds, [](float t) {
        const float w = 2.0f * kPi * 40.0f * t;
        const float firing = 0.75f + 0.25f * std::sin(2.0f * kPi * 4.0f * t);
        const float tone = std::sin(w) + 0.6f * std::sin(2.0f * w + 0.3f) + 0.35f * std::sin(3.0f * w + 1.1f) +
                           0.2f * std::sin(4.0f * w + 0.5f) + 0.1f * std::sin(6.0f * w);
        return tone * firing;
    }), 0.32f, false);
}

struct Recipe {
    std::string_view path;
    float seconds;
    std::vector<float> (*make)(float seconds);
};

constexpr std::array<Recipe, 13> kRecipes = {{
    {"SFX/grab_vehicle", 0.28f, GrabThump},
    {"SFX/sfxMonedasRecolectar", 0.5f, CoinJingle},
    {"SFX/powerup_spawn", 0.55f, Sparkle},
    {"SFX/popup_swoosh", 0.34f, Swoosh},
    {"SFX/bubble_effect_04", 0.09f, Tap},
    {"SFX/collect_item_12", 0.8f, UpgradeChime},
    {"SFX/ride_vehicle", 0.95f, EngineStart},
    {"SFX/speeding_minigame_perfect", 0.7f, TurboWhoosh},
    {"SFX/Special & Powerup (8)", 0.16f, Pop},
    {"SFX/collect_button", 1.4f, LevelFanfare},
    {"SFX/explosion_big", 1.5f, Boom},
    {"SFX/crush_vehicle", 0.75f, Crush},
    {SoundSynth::kEngineLoop, 1.0f, EngineLoop},
}};

constexpr std::array<std::string_view, kRecipes.size()> PathList() {
    std::array<std::string_view, kRecipes.size()> paths{};
    for (size_t i = 0; i < kRecipes.size(); ++i) paths[i] = kRecipes[i].path;
    return paths;
}
constexpr std::array<std::string_view, kRecipes.size()> kPaths = PathList();

}  // namespace

std::span<const std::string_view> SoundSynth::Paths() { return kPaths; }

ClipPtr SoundSynth::Make(std::string_view path) {
    for (const Recipe& recipe : kRecipes) {
        if (recipe.path == path) {
            return std::make_shared<const AudioClip>(std::string(path), kSampleRate, static_cast<int>(SampleCount(recipe.seconds)),
                                                     [recipe] { return recipe.make(recipe.seconds); });
        }
    }
    return nullptr;
}

}  // namespace wl
