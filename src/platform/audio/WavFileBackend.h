#pragma once
// WavFileBackend: the sound written to a file instead of a device (--audio-file), so what the
// player would hear can be checked where there is no sound card. At the end of every frame it
// mixes that frame's game time at 48 kHz, as a device would have played it, and appends it to a
// 16-bit PCM stereo WAV file. The header's sizes are kept right every second and when the backend
// is detached, so a run that is cut short still leaves a readable file.

#include "platform/audio/AudioBackend.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace wl {

class WavFileBackend : public AudioBackend {
public:
    static constexpr int kSampleRate = 48000;

    /// Creates (or truncates) the file; ok() says whether it can be written.
    explicit WavFileBackend(std::string path);
    ~WavFileBackend() override;
    WavFileBackend(const WavFileBackend&) = delete;
    WavFileBackend& operator=(const WavFileBackend&) = delete;

    bool ok() const { return ok_; }
    /// Why the file cannot be written (empty while ok()).
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    /// Stereo frames written so far.
    int64_t framesWritten() const { return framesWritten_; }

    void Advance(Mixer& mixer, float dt) override;
    void Detach() override;
    const char* name() const override { return "file"; }

private:
    void WriteHeader();
    void Fail(const std::string& what);

    std::string path_;
    std::ofstream out_;
    bool ok_ = false;
    std::string error_;
    double pendingFrames_ = 0;  // fractions of a sample frame carried between game frames
    int64_t framesWritten_ = 0;
    int64_t framesAtHeader_ = 0;
    bool reportedBroken_ = false;
    std::vector<float> mix_;
    std::vector<int16_t> pcm_;
};

}  // namespace wl
