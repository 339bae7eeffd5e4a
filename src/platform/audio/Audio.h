#pragma once
// Audio: the world's sound. Owns the mixer, the clip library and one backend (silent headless, an
// audio device in the window). AudioSource components play through it.
//
// Register it as `world.EmplaceModule<Audio>()` (silent) or with a device backend; the window front
// end may swap the backend later with SetBackend. At the end of every frame the backend advances
// (the silent one mixes that frame's time); focus loss pauses the mix.

#include "platform/audio/AudioBackend.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldModule.h"

#include <memory>
#include <string_view>
#include <vector>

namespace wl {

class AudioSource;

class Audio : public WorldModule {
public:
    /// Without a backend: a SilentBackend.
    explicit Audio(std::unique_ptr<AudioBackend> backend = nullptr);
    ~Audio() override;

    /// The current world's audio, or nullptr when it has none.
    static Audio* Current();
    /// The current world's clip at `path` (see ClipLibrary::Load); nullptr without an Audio module.
    static ClipPtr Load(std::string_view path);

    Mixer& mixer() { return mixer_; }
    ClipLibrary& clips() { return clips_; }
    AudioBackend& backend() { return *backend_; }
    /// The backend as its concrete type (SilentBackend for tests), or nullptr.
    template <typename T>
    T* backendAs() { return dynamic_cast<T*>(backend_.get()); }
    /// Detaches the old backend (closing its device) and attaches the new one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    /// Starts a voice and tells the backend; what AudioSource uses.
    VoiceId Play(ClipPtr clip, VoiceParams params);

    /// AudioSource registers itself so its volume and pitch changes reach the mixer each frame.
    void Track(AudioSource& source);

    void OnEndOfFrame(World& world) override;
    void OnFocus(World& world, bool hasFocus) override;

private:
    Mixer mixer_;  // declared first: it outlives the backend that calls into it
    ClipLibrary clips_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace wl
