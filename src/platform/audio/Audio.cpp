/*
 * Connects one backend to the mixer and the clip library. A play starts a mixer voice and, if that
 * succeeds, is reported to the backend; at the end of a frame the tracked sources pass on their
 * changes before the backend advances the mixer. Whenever a backend is taken, the library learns
 * whether it listens before Attach runs.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentBackend.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace wl {

Audio::Audio(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentBackend>();
    clips_.SetListening(backend_->listens());
    backend_->Attach(mixer_);
}

// AudioBackend's own destructor does not detach, so this must happen while the mixer still exists.
Audio::~Audio() { backend_->Detach(); }

Audio* Audio::Current() {
    World* world = World::CurrentOrNull();
    return world ? world->GetModule<Audio>() : nullptr;
}

ClipPtr Audio::Load(std::string_view path) {
    Audio* audio = Current();
    if (!audio) {
        Log::Error("audio: cannot load '{}': the world has no Audio module", path);
        return nullptr;
    }
    return audio->clips().Load(path);
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Null keeps the current backend, whereas the constructor falls back to silence.
    if (!backend) return;
    backend_->Detach();
    backend_ = std::move(backend);
    clips_.SetListening(backend_->listens());
    backend_->Attach(mixer_);
    Log::Info("audio: output through the {} backend", backend_->name());
}

VoiceId Audio::Play(ClipPtr clip, VoiceParams params) {
    if (!clip) return 0;
    // Made here on the main thread if no worker has made it yet: never on the device's thread,
    // inside its deadline. Unheard, it is never made at all.
    if (backend_->listens()) clip->samples();
    const VoiceId voice = mixer_.Start(clip, params);
    // Voice 0 means the mixer refused, for an empty clip or because every slot loops, so no play
    // is reported.
    if (voice != 0) backend_->OnPlay(*clip, params.volume);
    return voice;
}

void Audio::Track(AudioSource& source) { sources_.emplace_back(source); }

void Audio::OnEndOfFrame(World& world) {
    bool anyGone = false;
    for (const Ref<AudioSource>& source : sources_) {
        if (AudioSource* live = source.Get()) {
            live->SyncVoice();
        } else {
            anyGone = true;
        }
    }
    if (anyGone) std::erase_if(sources_, [](const Ref<AudioSource>& source) { return !source; });
    backend_->Advance(mixer_, world.time().deltaTime());
}

void Audio::OnFocus(World& /*world*/, bool hasFocus) { mixer_.SetPaused(!hasFocus); }

}  // namespace wl
