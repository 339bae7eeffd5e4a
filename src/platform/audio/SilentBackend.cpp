/*
 * Drives the mixer from game time: each frame's seconds become whole sample frames, which are
 * either mixed to measure their peak or merely skipped over. Plays are logged one by one, and the
 * counts scan that log.
 */
#include "platform/audio/SilentBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace wl {

void SilentBackend::Advance(Mixer& mixer, float dt) {
    // Also rejects NaN; the last peak then stays.
    if (!(dt > 0)) return;
    pendingFrames_ += static_cast<double>(dt) * sampleRate_;
    // At 8000 Hz a dt of 1/128 s is 62.5 frames: 62 now, 63 next time.
    const int frames = static_cast<int>(pendingFrames_);
    pendingFrames_ -= frames;
    lastPeak_ = 0;
    if (frames <= 0) return;
    if (mixing_ == Mixing::TimingOnly) {
        mixer.Advance(frames, sampleRate_);
        return;
    }
    scratch_.resize(2 * static_cast<size_t>(frames));
    mixer.Mix(scratch_.data(), frames, sampleRate_);
    for (float s : scratch_) lastPeak_ = std::max(lastPeak_, std::abs(s));
}

void SilentBackend::OnPlay(const AudioClip& clip, float volume) { plays_.push_back({clip.path(), volume}); }

int SilentBackend::PlayCount(std::string_view path) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& p) { return p.path == path; }));
}

int SilentBackend::AudiblePlayCount(std::string_view path) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(),
                                          [&](const PlayRecord& p) { return p.path == path && p.volume > 0; }));
}

}  // namespace wl
