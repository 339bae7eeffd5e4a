#include "platform/audio/Mixer.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace wl {
namespace {

float CleanVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

float CleanPitch(float pitch) {
    return std::isfinite(pitch) ? std::clamp(pitch, Mixer::kMinPitch, Mixer::kMaxPitch) : 1.0f;
}

}  // namespace

Mixer::Mixer() { voices_.reserve(kMaxVoices); }

VoiceId Mixer::Start(ClipPtr clip, VoiceParams params) {
    if (!clip || clip->sampleCount() == 0) return 0;
    std::lock_guard lock(mutex_);
    if (voices_.size() >= static_cast<size_t>(kMaxVoices)) {
        // Ids only grow, so the smallest id is the oldest voice.
        auto oldest = voices_.end();
        for (auto it = voices_.begin(); it != voices_.end(); ++it) {
            if (!it->loop && (oldest == voices_.end() || it->id < oldest->id)) oldest = it;
        }
        if (oldest == voices_.end()) {
            Log::Warning("mixer: all {} voices loop; '{}' is not played", kMaxVoices, clip->path());
            return 0;
        }
        *oldest = voices_.back();
        voices_.pop_back();
    }
    Voice voice;
    voice.id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    voice.clip = std::move(clip);
    voice.volume = CleanVolume(params.volume);
    voice.gain = voice.volume;
    voice.pitch = CleanPitch(params.pitch);
    voice.loop = params.loop;
    voice.owner = params.owner;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void Mixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* found = Find(voice)) found->released = true;
}

void Mixer::StopOwner(uint64_t owner) {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (voice.owner == owner) voice.released = true;
    }
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) voice.released = true;
}

void Mixer::SetVolumeAndPitch(VoiceId voice, float volume, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* found = Find(voice)) {
        found->volume = CleanVolume(volume);
        found->pitch = CleanPitch(pitch);
    }
}

bool Mixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* found = Find(voice);
    return found && !found->released;
}

int Mixer::playingVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.released; }));
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = CleanVolume(volume);
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

void Mixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

float Mixer::SoftLimit(float sample) {
    // Exact up to the knee; above it the sum bends towards full scale and never reaches it, so a
    // loud moment (the engine under a crash and the coins) is a little compressed, not clipped.
    constexpr float kKnee = 0.75f;
    const float size = std::abs(sample);
    if (!(size > kKnee)) return sample;
    const float over = (size - kKnee) / (1.0f - kKnee);
    // x / (1 + x) leaves the knee at slope 1 and nears 1 slowly: far past full scale it is still below.
    const float limited = kKnee + (1.0f - kKnee) * over / (1.0f + over);
    return std::copysign(limited, sample);
}

void Mixer::Mix(float* stereoOut, int frames, int sampleRate) {
    if (frames <= 0) return;
    std::fill(stereoOut, stereoOut + 2 * static_cast<size_t>(frames), 0.0f);
    if (sampleRate <= 0) return;
    std::lock_guard lock(mutex_);
    if (paused_) return;
    MixVoices<true>(stereoOut, frames, sampleRate);
    for (int i = 0; i < 2 * frames; ++i) stereoOut[i] = SoftLimit(stereoOut[i]);
}

void Mixer::Advance(int frames, int sampleRate) {
    if (frames <= 0 || sampleRate <= 0) return;
    std::lock_guard lock(mutex_);
    if (paused_) return;
    MixVoices<false>(nullptr, frames, sampleRate);
}

template <bool kSound>
void Mixer::MixVoices(float* stereoOut, int frames, int sampleRate) {
    for (size_t i = 0; i < voices_.size();) {
        if (MixVoice<kSound>(voices_[i], stereoOut, frames, sampleRate, masterVolume_)) {
            ++i;
        } else {
            // Order does not matter to a sum; swap-remove keeps Mix free of allocation.
            if (i + 1 != voices_.size()) voices_[i] = std::move(voices_.back());
            voices_.pop_back();
        }
    }
}

template <bool kSound>
bool Mixer::MixVoice(Voice& voice, float* stereoOut, int frames, int sampleRate, float master) {
    // The length is known without the samples, which are read only when there is sound to make.
    const size_t count = static_cast<size_t>(voice.clip->sampleCount());
    const double length = static_cast<double>(count);
    const double step = static_cast<double>(voice.clip->sampleRate()) / sampleRate * voice.pitch;
    if (count == 0) return false;  // an empty clip has ended before it began
    // Gain moves linearly to its target across the block: no zipper noise on volume changes, and a
    // stopped voice fades to silence within one block instead of clicking.
    const float target = voice.released ? 0.0f : voice.volume;
    // Sample i of the block reads the clip at base + (i - from) * step, `from` being where the
    // clip last wrapped: worked out, not summed, so a block that makes no sound can find where
    // the clip ends or wraps without walking every sample, and lands where mixing would.
    double base = voice.position;
    int from = 0;
    auto at = [&base, &from, step](int i) { return base + static_cast<double>(i - from) * step; };
    bool ended = false;
    if constexpr (kSound) {
        const float* samples = voice.clip->samples().data();
        const float startGain = voice.gain;
        const float gainStep = (target - startGain) / static_cast<float>(frames);
        for (int i = 0; i < frames; ++i) {
            double position = at(i);
            if (position >= length) {
                if (!voice.loop) {
                    ended = true;
                    break;
                }
                base = position = std::fmod(position, length);
                from = i;
            }
            const size_t index = static_cast<size_t>(position);
            const float frac = static_cast<float>(position - static_cast<double>(index));
            const float a = samples[index];
            // A looping clip interpolates its last sample towards its first.
            const float b = index + 1 < count ? samples[index + 1] : (voice.loop ? samples[0] : 0.0f);
            const float value = (a + (b - a) * frac) * (startGain + gainStep * static_cast<float>(i)) * master;
            stereoOut[2 * i] += value;
            stereoOut[2 * i + 1] += value;
        }
    } else {
        for (;;) {
            // The first sample of the block at or past the end (positions only grow).
            int first = from;
            if (at(from) < length) {
                const double guess = std::ceil((length - base) / step) + from;
                first = guess >= frames ? frames : std::max(from + 1, static_cast<int>(guess));
                while (first > from + 1 && at(first - 1) >= length) --first;
                while (first < frames && at(first) < length) ++first;
            }
            if (first >= frames) break;
            if (!voice.loop) {
                ended = true;
                break;
            }
            base = std::fmod(at(first), length);
            from = first;
        }
    }
    if (!ended) voice.position = at(frames);
    voice.gain = target;
    return !ended && !voice.released;
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
    for (Voice& v : voices_) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
    for (const Voice& v : voices_) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

}  // namespace wl
