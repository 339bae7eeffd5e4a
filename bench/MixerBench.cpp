// Mixer cost per audio block. Each mixing benchmark runs beside a plain loop that adds the same
// number of samples with no resampling, interpolation, gain ramp or locking, so the figures read as
// ratios on whatever machine runs them. A 512-frame block at 48 kHz lasts 10.67 ms of real time:
// the audio thread has that long to mix it.

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundSynth.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace wl {
namespace {

constexpr int kFrames = 512;
constexpr int kRate = 48000;

// The reference: `voices` clips summed into a stereo block, sample for sample.
void BM_PlainSum(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const ClipPtr clip = SoundSynth::Make(SoundSynth::kEngineLoop);
    const std::vector<float>& samples = clip->samples();
    std::vector<float> out(2 * kFrames);
    size_t offset = 0;
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (int v = 0; v < voices; ++v) {
            for (int i = 0; i < kFrames; ++i) {
                const float s = samples[(offset + static_cast<size_t>(i)) % samples.size()] * 0.5f;
                out[2 * i] += s;
                out[2 * i + 1] += s;
            }
        }
        offset = (offset + kFrames) % samples.size();
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainSum)->Arg(1)->Arg(8)->Arg(32);

// `voices` looping voices at assorted pitches, one block per iteration.
void BM_MixVoices(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    Mixer mixer;
    const ClipPtr clip = SoundSynth::Make(SoundSynth::kEngineLoop);
    for (int v = 0; v < voices; ++v) mixer.Start(clip, {.volume = 0.5f, .pitch = 0.8f + 0.05f * static_cast<float>(v % 12), .loop = true});
    std::vector<float> out(2 * kFrames);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrames, kRate);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(8)->Arg(32);

// The same voices kept in time for output nobody hears (a headless run): Advance instead of Mix.
void BM_AdvanceVoices(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    Mixer mixer;
    const ClipPtr clip = SoundSynth::Make(SoundSynth::kEngineLoop);
    for (int v = 0; v < voices; ++v) mixer.Start(clip, {.volume = 0.5f, .pitch = 0.8f + 0.05f * static_cast<float>(v % 12), .loop = true});
    for (auto _ : state) mixer.Advance(kFrames, kRate);
}
BENCHMARK(BM_AdvanceVoices)->Arg(1)->Arg(8)->Arg(32);

// The game thread's side: start a one-shot, change it, stop it, while no device is mixing.
void BM_StartSetStop(benchmark::State& state) {
    Mixer mixer;
    const ClipPtr clip = SoundSynth::Make("SFX/bubble_effect_04");
    std::vector<float> out(2 * 8);
    for (auto _ : state) {
        const VoiceId voice = mixer.Start(clip, {});
        mixer.SetVolumeAndPitch(voice, 0.5f, 1.2f);
        mixer.Stop(voice);
        mixer.Mix(out.data(), 8, kRate);  // lets the stopped voice go
    }
}
BENCHMARK(BM_StartSetStop);

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();
