#pragma once
// AudioClip: a finished piece of mono sound, immutable once made, so the mixer's thread can read it
// while the game holds it. Clips are shared: every user holds a std::shared_ptr<const AudioClip>.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace wl {

class AudioClip {
public:
    /// Mono float samples in [-1, 1] at `sampleRate` Hz.
    AudioClip(std::string path, int sampleRate, std::vector<float> samples);
    /// Mono 16-bit samples, converted to float once here.
    static std::shared_ptr<const AudioClip> FromInt16(std::string path, int sampleRate, std::span<const int16_t> samples);

    /// The resource path it was loaded under ("SFX/grab_vehicle"), for logs and counts.
    const std::string& path() const { return path_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    /// Seconds at pitch 1.
    float length() const;

private:
    std::string path_;
    int sampleRate_;
    std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace wl
