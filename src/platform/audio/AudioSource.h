#pragma once
// AudioSource: a component that plays clips through the world's Audio module.
//
// It has one main voice: Play() (re)starts it with the current clip, loop, volume and pitch, cutting
// off whatever it played before. PlayOneShot() adds a separate voice on top that cuts nothing and
// keeps the volume and pitch it started with. Changes to `volume` and `pitch` reach the main voice
// at the end of the frame (after tweens and every LateUpdate), so a tween can drive them. Stop()
// ends the main voice and every one-shot; disabling or destroying the source does the same, and an
// inactive or disabled source refuses to play (with a warning).

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Component.h"

namespace wl {

class Audio;

class AudioSource : public Component {
public:
    ClipPtr clip;
    bool loop = false;
    float volume = 1.0f;  // 0 to 1
    float pitch = 1.0f;   // playback rate, 1 = as recorded

    /// Restarts the main voice with `clip`; nothing (and a warning) without a clip.
    void Play();
    /// Plays `oneShotClip` once on top, at volume * volumeScale.
    void PlayOneShot(ClipPtr oneShotClip, float volumeScale = 1.0f);
    void Stop();
    /// True while the main voice sounds (one-shots do not count).
    bool isPlaying() const;

    /// Hands changed volume and pitch to the main voice; the Audio module calls it every frame.
    void SyncVoice();

    void Awake() override;
    void OnDisable() override;

private:
    Audio* audio();

    Audio* audio_ = nullptr;  // a module of this component's world, which outlives it
    uint64_t owner_ = 0;
    VoiceId mainVoice_ = 0;
    float sentVolume_ = 1.0f;
    float sentPitch_ = 1.0f;
    bool warnedNoAudio_ = false;
};

}  // namespace wl
