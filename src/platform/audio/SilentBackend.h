#pragma once
// SilentBackend: the headless backend. No device: at the end of every frame it mixes the frame's
// worth of sound into a scratch buffer (so voices end in game time and loudness can be checked) and
// throws it away. Nobody listens, so it mixes at a low rate to stay cheap; with Mixing::TimingOnly
// (a headless run of the game) it makes no sound at all, only moves the voices on so they end
// when they would have, and no clip is ever made. It counts every play per clip path, for tests
// and reports.

#include "platform/audio/AudioBackend.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

class SilentBackend : public AudioBackend {
public:
    struct PlayRecord {
        std::string path;
        float volume;
    };

    enum class Mixing { Samples, TimingOnly };

    static constexpr int kSampleRate = 8000;

    explicit SilentBackend(int sampleRate = kSampleRate, Mixing mixing = Mixing::Samples) : sampleRate_(sampleRate), mixing_(mixing) {}

    void Advance(Mixer& mixer, float dt) override;
    bool listens() const override { return mixing_ == Mixing::Samples; }
    void OnPlay(const AudioClip& clip, float volume) override;
    const char* name() const override { return "silent"; }

    /// Plays of the clip at `path`, at any volume.
    int PlayCount(std::string_view path) const;
    /// Plays of the clip at `path` with a volume above zero.
    int AudiblePlayCount(std::string_view path) const;
    int totalPlays() const { return static_cast<int>(plays_.size()); }
    /// Every play in order.
    const std::vector<PlayRecord>& plays() const { return plays_; }
    /// The largest absolute sample of the last frame's mix (0 = silence, and always with TimingOnly).
    float lastPeak() const { return lastPeak_; }
    void ClearCounts() { plays_.clear(); }

private:
    int sampleRate_;
    Mixing mixing_;
    double pendingFrames_ = 0;  // fractions of a frame carried between game frames
    std::vector<float> scratch_;
    std::vector<PlayRecord> plays_;
    float lastPeak_ = 0;
};

}  // namespace wl
