#pragma once
// Mixer: our own software mixer. Voices play shared clips with a volume and a pitch (by resampling,
// with linear interpolation) and sum into a stereo float buffer with a master volume.
//
// Threads: the game's main thread starts, changes and stops voices; the audio device's thread calls
// Mix. One std::mutex guards the voice list. Mix holds it for one block (a few microseconds for a
// handful of voices; it never allocates while holding it), every other call for a few instructions,
// so neither side waits noticeably. Clips are immutable and shared, so a voice keeps its clip alive
// even if the game lets go of it mid-sound.

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace wl {

using VoiceId = uint32_t;  // 0 is never a voice

struct VoiceParams {
    float volume = 1.0f;  // clamped to [0, 1]
    float pitch = 1.0f;   // playback rate; clamped to [kMinPitch, kMaxPitch]
    bool loop = false;
    uint64_t owner = 0;   // lets StopOwner end every voice of one source
};

class Mixer {
public:
    static constexpr int kMaxVoices = 32;
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 4.0f;

    Mixer();

    /// Starts a voice; 0 (and nothing plays) for a null or empty clip. When every slot is taken the
    /// oldest voice that does not loop makes room.
    VoiceId Start(ClipPtr clip, VoiceParams params);
    /// Fades the voice out over a few milliseconds (no click); it stops counting as playing at once.
    void Stop(VoiceId voice);
    void StopOwner(uint64_t owner);
    void StopAll();
    /// Changes a playing voice's volume (ramped over the next block) and pitch.
    void SetVolumeAndPitch(VoiceId voice, float volume, float pitch);
    /// True until the voice ends (a non-looping clip played out) or is stopped.
    bool IsPlaying(VoiceId voice) const;
    int playingVoices() const;

    void SetMasterVolume(float volume);
    float masterVolume() const;
    /// A paused mixer outputs silence and holds every voice where it is (focus loss).
    void SetPaused(bool paused);

    /// Writes `frames` interleaved stereo frames (left, right) at `sampleRate` Hz into `stereoOut`,
    /// overwriting it, and advances every voice by that much time. Safe on the audio thread.
    /// The sum passes SoftLimit, so it stays inside (-1, 1).
    void Mix(float* stereoOut, int frames, int sampleRate);
    /// Advances every voice by `frames` at `sampleRate` exactly as Mix would (the same moment of
    /// ending for each), without reading a sample: for output nobody hears.
    void Advance(int frames, int sampleRate);
    /// The output stage: unchanged up to 0.75, then bent smoothly towards (never onto) full scale.
    static float SoftLimit(float sample);

private:
    struct Voice {
        VoiceId id = 0;
        ClipPtr clip;
        double position = 0;  // in clip samples
        float volume = 1;     // target gain
        float gain = 1;       // gain at the start of the next block
        float pitch = 1;
        bool loop = false;
        bool released = false;  // fading out, then removed
        uint64_t owner = 0;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    /// Adds one voice into the buffer (with kSound; without, only moves it on); false once it has ended.
    template <bool kSound>
    static bool MixVoice(Voice& voice, float* stereoOut, int frames, int sampleRate, float master);
    template <bool kSound>
    void MixVoices(float* stereoOut, int frames, int sampleRate);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace wl
