/*
 * Turns a component's clip, volume and pitch into mixer voices, tagged with one owner id so that
 * Stop can end them together. Awake takes the id and registers with Audio, which then calls
 * SyncVoice at the end of each frame to forward changes to the main voice. The Audio pointer is
 * cached once found; while it is missing, the lookup is repeated but the warning is not.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <atomic>

namespace wl {
namespace {

// Starts at 1, so the first sources do not share owner 0, the default in VoiceParams.
std::atomic<uint64_t> nextOwner{1};

}  // namespace

void AudioSource::Awake() {
    owner_ = nextOwner++;
    if (Audio* out = audio()) out->Track(*this);
}

Audio* AudioSource::audio() {
    if (!audio_) audio_ = world().GetModule<Audio>();
    if (!audio_ && !warnedNoAudio_) {
        warnedNoAudio_ = true;
        Log::Warning("AudioSource on '{}': the world has no Audio module; nothing will sound", gameObject().name);
    }
    return audio_;
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on '{}': Play without a clip", gameObject().name);
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '{}': cannot play while inactive or disabled", gameObject().name);
        return;
    }
    Audio* out = audio();
    if (!out) return;
    // The old voice is only marked released and fades during the next mixed block, so it briefly
    // overlaps the new one.
    if (mainVoice_ != 0) out->mixer().Stop(mainVoice_);
    mainVoice_ = out->Play(clip, {.volume = volume, .pitch = pitch, .loop = loop, .owner = owner_});
    sentVolume_ = volume;
    sentPitch_ = pitch;
}

void AudioSource::PlayOneShot(ClipPtr oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Log::Warning("AudioSource on '{}': PlayOneShot without a clip", gameObject().name);
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '{}': cannot play while inactive or disabled", gameObject().name);
        return;
    }
    if (Audio* out = audio()) out->Play(std::move(oneShotClip), {.volume = volume * volumeScale, .pitch = pitch, .owner = owner_});
}

void AudioSource::Stop() {
    // Uses the cached pointer rather than audio(), so disabling a source causes no lookup or
    // warning.
    if (audio_) audio_->mixer().StopOwner(owner_);
    mainVoice_ = 0;
}

bool AudioSource::isPlaying() const { return mainVoice_ != 0 && audio_ && audio_->mixer().IsPlaying(mainVoice_); }

void AudioSource::SyncVoice() {
    if (mainVoice_ == 0 || !audio_) return;
    if (volume == sentVolume_ && pitch == sentPitch_) return;
    audio_->mixer().SetVolumeAndPitch(mainVoice_, volume, pitch);
    sentVolume_ = volume;
    sentPitch_ = pitch;
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace wl
