#pragma once
// AudioBackend: where the mixed sound goes. The window build's backend opens an audio device whose
// thread pulls blocks from the mixer (Mixer::Mix); the headless build's SilentBackend advances the
// mixer in game time and counts what played. The Audio module owns exactly one backend.

namespace wl {

class AudioClip;
class Mixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Called once when the module takes the backend: a device backend opens its device here and
    /// starts calling mixer.Mix from its own thread. The mixer outlives the attachment.
    virtual void Attach(Mixer& /*mixer*/) {}
    /// Called before the backend or the mixer goes: a device backend closes its device here, so its
    /// thread has stopped calling Mix when this returns.
    virtual void Detach() {}
    /// At the end of every frame, on the main thread. A backend without a device advances the mixer
    /// by `dt` of game time here, so sounds end when the game's clock says they do.
    virtual void Advance(Mixer& /*mixer*/, float /*dt*/) {}
    /// A voice was started by Play or PlayOneShot, at this volume (0 when the sound is off).
    virtual void OnPlay(const AudioClip& /*clip*/, float /*volume*/) {}
    /// Whether anyone hears (or records) the mix. When nobody does, clips are never made and the
    /// mixer only keeps time.
    virtual bool listens() const { return true; }
    /// For the log: "silent", "sdl".
    virtual const char* name() const = 0;
};

}  // namespace wl
