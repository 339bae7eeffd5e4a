/*
 * Holds a clip's samples, or the recipe for them, behind a once flag. The constructors fix the
 * sample count, and Keep fills the vector exactly to it. Its release store of made_ pairs with the
 * acquire load in made(), so later readers skip the once flag and still see finished samples.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Assert.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace wl {

AudioClip::AudioClip(std::string path, int sampleRate, std::vector<float> samples)
    : AudioClip(std::move(path), sampleRate, static_cast<int>(samples.size()), nullptr) {
    // Uses up the once flag. After a bad sample rate the count is 0, so Keep drops these samples.
    std::call_once(making_, [&] { Keep(std::move(samples)); });
}

AudioClip::AudioClip(std::string path, int sampleRate, int sampleCount, Recipe recipe)
    : path_(std::move(path)), sampleRate_(sampleRate), sampleCount_(std::max(sampleCount, 0)), recipe_(std::move(recipe)) {
    if (sampleRate_ <= 0) {
        Log::Error("audio clip '{}': sample rate {} is not positive; the clip is silent", path_, sampleRate_);
        sampleRate_ = 44100;
        sampleCount_ = 0;
        recipe_ = nullptr;
    }
}

void AudioClip::Keep(std::vector<float> samples) const {
    // The length was promised before the sound existed (voices end by it), so it holds either way.
    WL_ASSERT(recipe_ == nullptr || samples.size() == static_cast<size_t>(sampleCount_), "AudioClip: the recipe made another length than it promised");
    // The mixer indexes by sampleCount(), so a shorter vector would be read past its end. With 100
    // promised, 90 gain ten zeros and 110 lose the last ten.
    samples.resize(static_cast<size_t>(sampleCount_), 0.0f);
    // A NaN or an out-of-range sample would poison every voice mixed with it.
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    samples_ = std::move(samples);
    made_.store(true, std::memory_order_release);
}

const std::vector<float>& AudioClip::samples() const {
    if (!made()) {
        std::call_once(making_, [this] {
            Keep(recipe_ ? recipe_() : std::vector<float>());
            // Cleared after Keep, whose assert still tests it. If the recipe throws, it stays and
            // the next read tries again.
            recipe_ = nullptr;
        });
    }
    return samples_;
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string path, int sampleRate, std::span<const int16_t> samples) {
    std::vector<float> converted(samples.size());
    std::transform(samples.begin(), samples.end(), converted.begin(), [](int16_t s) { return s / 32768.0f; });
    return std::make_shared<const AudioClip>(std::move(path), sampleRate, std::move(converted));
}

float AudioClip::length() const { return static_cast<float>(sampleCount_) / static_cast<float>(sampleRate_); }

}  // namespace wl
