#include "platform/window/SdlAudioBackend.h"

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#ifdef __EMSCRIPTEN__
#include <emscripten/em_macros.h>
// SDL 2.26's Web Audio back end calls these from its JavaScript without saying so to the linker.
EM_JS_DEPS(wrecklot_sdl_audio, "$autoResumeAudioContext,$dynCall");
#endif

namespace wl {
namespace {

[[maybe_unused]] bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

[[maybe_unused]] bool HasSoundServer() {
    if (std::getenv("PULSE_SERVER")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime) return false;
    const std::filesystem::path dir(runtime);
    return Exists(dir / "pulse" / "native") || Exists(dir / "pipewire-0");
}

}  // namespace

void SdlAudioBackend::Attach(Mixer& mixer) {
    mixer_ = &mixer;
    // Each real driver in SDL's order, but only where sound can exist: without a card or a
    // sound server, ALSA and its kin print pages of noise from their libraries. "disk" would
    // write a file.
#ifdef __EMSCRIPTEN__
    // A browser always has Web Audio (it starts at the page's first touch or key).
    const bool hasSoundCard = false;
    const bool mayHaveSound = true;
#else
    const bool hasSoundCard = Exists("/dev/snd");
    const bool mayHaveSound = hasSoundCard || HasSoundServer();
#endif
    for (int i = 0; mayHaveSound && i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string driver = SDL_GetAudioDriver(i);
        if (driver == "dummy" || driver == "disk" || (driver == "alsa" && !hasSoundCard)) continue;
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        if (OpenDevice()) return;
        CloseDevice();
    }
    // SDL's dummy driver still gives a device that takes samples at the right rate.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (OpenDevice()) {
        Log::Info("audio: no sound device; using SDL's dummy driver (silent)");
        return;
    }
    CloseDevice();
    Log::Warning("audio: no audio device can be opened ({}); the game runs silent", SDL_GetError());
}

bool SdlAudioBackend::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    ownsAudio_ = true;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return false;
    sampleRate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    Log::Info("audio: '{}' at {} Hz", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", sampleRate_);
    return true;
}

void SdlAudioBackend::Detach() {
    CloseDevice();
    mixer_ = nullptr;
}

void SdlAudioBackend::CloseDevice() {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for the callback to return
    device_ = 0;
    if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudio_ = false;
}

void SdlAudioBackend::Advance(Mixer& mixer, float dt) {
    if (!device_) silent_.Advance(mixer, dt);
}

const char* SdlAudioBackend::driver() const {
    return device_ ? SDL_GetCurrentAudioDriver() : "";
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (!backend->mixer_) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    backend->mixer_->Mix(reinterpret_cast<float*>(stream), frames, backend->sampleRate_);
}

}  // namespace wl
