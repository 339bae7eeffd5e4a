/*
 * Builds clips whose samples are finite and within [-1, 1] and whose rate is positive, so readers
 * can mix them and divide by the rate unchecked.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace wl {

AudioClip::AudioClip(std::string path, int sampleRate, std::vector<float> samples)
    : path_(std::move(path)), sampleRate_(sampleRate), samples_(std::move(samples)) {
    if (sampleRate_ <= 0) {
        Log::Error("audio clip '{}': sample rate {} is not positive; the clip is silent", path_, sampleRate_);
        // length() divides by this, so it must not be zero; with no samples left the length is 0
        // seconds.
        sampleRate_ = 44100;
        samples_.clear();
    }
    // A NaN or an out-of-range sample would poison every voice mixed with it.
    for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string path, int sampleRate, std::span<const int16_t> samples) {
    std::vector<float> converted(samples.size());
    // Maps -32768 to exactly -1 and 32767 to just under 1.
    std::transform(samples.begin(), samples.end(), converted.begin(), [](int16_t s) { return s / 32768.0f; });
    return std::make_shared<const AudioClip>(std::move(path), sampleRate, std::move(converted));
}

float AudioClip::length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

}  // namespace wl
