#pragma once
// SdlAudioBackend: the window build's sound. An SDL audio device (48 kHz float stereo) whose
// callback pulls blocks from the mixer on SDL's audio thread. Without a usable device it falls
// back to SDL's "dummy" driver; if even that fails the game runs silent (said once in the log)
// and the mixer advances in game time.

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SilentBackend.h"

#include <cstdint>

namespace wl {

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend() = default;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    ~SdlAudioBackend() override { Detach(); }

    void Attach(Mixer& mixer) override;
    void Detach() override;
    void Advance(Mixer& mixer, float dt) override;
    const char* name() const override { return device_ ? "sdl" : "silent"; }
    /// The driver in use ("pulseaudio", "dummy", ...), or empty when silent.
    const char* driver() const;

private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    bool OpenDevice();
    void CloseDevice();

    Mixer* mixer_ = nullptr;
    uint32_t device_ = 0;
    int sampleRate_ = 48000;
    bool ownsAudio_ = false;
    SilentBackend silent_;
};

}  // namespace wl
