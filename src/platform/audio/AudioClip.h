#pragma once
// AudioClip: a piece of mono sound, immutable once made, so the mixer's thread can read it while
// the game holds it. Clips are shared: every user holds a std::shared_ptr<const AudioClip>.
//
// A clip is either made at once from its samples or made when its samples are first read, from a
// recipe that promises how many it makes: its length is known before (and without) the sound, so
// a run nobody listens to never makes it, and its voices still end on time.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace wl {

class AudioClip {
public:
    /// Makes `sampleCount` samples; pure, so it may run on any thread (once).
    using Recipe = std::function<std::vector<float>()>;

    /// Mono float samples in [-1, 1] at `sampleRate` Hz.
    AudioClip(std::string path, int sampleRate, std::vector<float> samples);
    /// A clip whose `sampleCount` samples `recipe` makes on the first read of samples().
    AudioClip(std::string path, int sampleRate, int sampleCount, Recipe recipe);
    /// Mono 16-bit samples, converted to float once here.
    static std::shared_ptr<const AudioClip> FromInt16(std::string path, int sampleRate, std::span<const int16_t> samples);

    /// The resource path it was loaded under ("SFX/grab_vehicle"), for logs and counts.
    const std::string& path() const { return path_; }
    int sampleRate() const { return sampleRate_; }
    /// The samples, made now if they are not yet (safe from any thread; others wait for the one
    /// making them).
    const std::vector<float>& samples() const;
    /// Whether the samples exist yet.
    bool made() const { return made_.load(std::memory_order_acquire); }
    int sampleCount() const { return sampleCount_; }
    /// Seconds at pitch 1.
    float length() const;

private:
    void Keep(std::vector<float> samples) const;

    std::string path_;
    int sampleRate_;
    int sampleCount_;
    mutable Recipe recipe_;
    mutable std::vector<float> samples_;
    mutable std::once_flag making_;
    mutable std::atomic<bool> made_{false};
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace wl
