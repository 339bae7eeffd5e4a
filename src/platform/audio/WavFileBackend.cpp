#include "platform/audio/WavFileBackend.h"

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

namespace wl {
namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
constexpr int kHeaderBytes = 44;

void PutU32(char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xff);
}
void PutU16(char* at, uint16_t value) {
    at[0] = static_cast<char>(value & 0xff);
    at[1] = static_cast<char>(value >> 8);
}

}  // namespace

WavFileBackend::WavFileBackend(std::string path) : path_(std::move(path)) {
    out_.open(path_, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error_ = std::strerror(errno);
        return;
    }
    ok_ = true;
    WriteHeader();
}

WavFileBackend::~WavFileBackend() { Detach(); }

void WavFileBackend::Fail(const std::string& what) {
    if (!ok_) return;
    ok_ = false;
    error_ = what;
    Log::Error("audio: cannot write '{}': {}", path_, what);
}

void WavFileBackend::WriteHeader() {
    // RIFF sizes are 32-bit: past about 6 hours of sound the header saturates (the samples go on).
    const uint64_t dataBytes = static_cast<uint64_t>(framesWritten_) * kChannels * kBytesPerSample;
    const auto data = static_cast<uint32_t>(std::min<uint64_t>(dataBytes, 0xffffffffu - kHeaderBytes));
    char header[kHeaderBytes];
    std::memcpy(header, "RIFF", 4);
    PutU32(header + 4, 36 + data);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    PutU32(header + 16, 16);  // the size of a PCM format block
    PutU16(header + 20, 1);   // PCM
    PutU16(header + 22, kChannels);
    PutU32(header + 24, kSampleRate);
    PutU32(header + 28, kSampleRate * kChannels * kBytesPerSample);
    PutU16(header + 32, kChannels * kBytesPerSample);
    PutU16(header + 34, 8 * kBytesPerSample);
    std::memcpy(header + 36, "data", 4);
    PutU32(header + 40, data);
    const std::streampos end = out_.tellp();
    out_.seekp(0);
    out_.write(header, kHeaderBytes);
    if (end > kHeaderBytes) out_.seekp(end);
    out_.flush();
    framesAtHeader_ = framesWritten_;
    if (!out_) Fail(std::strerror(errno));
}

void WavFileBackend::Advance(Mixer& mixer, float dt) {
    if (!ok_ || !(dt > 0)) return;
    pendingFrames_ += static_cast<double>(dt) * kSampleRate;
    const int frames = static_cast<int>(pendingFrames_);
    pendingFrames_ -= frames;
    if (frames <= 0) return;
    mix_.resize(static_cast<size_t>(kChannels) * frames);
    pcm_.resize(mix_.size());
    mixer.Mix(mix_.data(), frames, kSampleRate);
    int broken = 0;
    for (size_t i = 0; i < mix_.size(); ++i) {
        // The mixer limits to [-1, 1]. A NaN or infinity is a broken clip or voice: written as
        // silence (a PCM file cannot hold it) and reported once, so a check of the run sees it.
        const bool finite = std::isfinite(mix_[i]);
        broken += finite ? 0 : 1;
        const float s = finite ? std::clamp(mix_[i], -1.0f, 1.0f) : 0.0f;
        pcm_[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    if (broken > 0 && !reportedBroken_) {
        reportedBroken_ = true;
        Log::Error("audio: the mix held {} samples that are not numbers at {:.2f} s of sound",
                   broken, static_cast<double>(framesWritten_) / kSampleRate);
    }
    // The samples are little-endian on every machine the game builds for.
    out_.write(reinterpret_cast<const char*>(pcm_.data()), static_cast<std::streamsize>(pcm_.size() * sizeof(int16_t)));
    framesWritten_ += frames;
    if (!out_) {
        Fail(std::strerror(errno));
        return;
    }
    if (framesWritten_ - framesAtHeader_ >= kSampleRate) WriteHeader();
}

void WavFileBackend::Detach() {
    if (!out_.is_open()) return;
    if (ok_) WriteHeader();
    out_.close();
}

}  // namespace wl
