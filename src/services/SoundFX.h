#pragma once
// SoundFX: the game's short sound effects and the game-wide sound switch, a long-lived service of
// the boot scene. One method per effect; each plays its clip on one of two channels (the audio
// sources on the service's object, in component order):
//
//   replace          the channel's volume becomes soundOn and the clip restarts as its main sound,
//                    cutting off the sound the channel played that way before
//   gated replace    channel 0 only, and only when delayChannel0 has run out; it then waits
//                    delayMax0 (0.15 s) again, so grab and unload sounds start at most once per gap
//   overlay          the clip plays once at volume soundOn on top of the channel; nothing is cut off
//
// soundOn (1 on, 0 off) is also every effect's volume; it is read from "soundOn" at start and
// stored there by ChangeSound. Clips come from the resource paths of kClipPaths, loaded at start.
// The rest of the game plays the effects through GameServices::sound (Play(SoundEffect)).

#include "core/SoundPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <string_view>
#include <vector>

namespace wl {

class AudioSource;

class SoundFX : public Component, public SoundPlayer {
public:
    static inline Ref<SoundFX> Instance;

    static constexpr std::string_view kSoundOnKey = "soundOn";
    /// The clip of every effect field, in the order of the fields (grab ... nuke, crush).
    static constexpr std::array<std::string_view, 13> kClipPaths{
        "SFX/grab_vehicle",          "SFX/sfxMonedasRecolectar", "SFX/powerup_spawn",
        "SFX/popup_swoosh",          "SFX/popup_swoosh",         "SFX/bubble_effect_04",
        "SFX/collect_item_12",       "SFX/ride_vehicle",         "SFX/speeding_minigame_perfect",
        "SFX/Special & Powerup (8)", "SFX/collect_button",       "SFX/explosion_big",
        "SFX/crush_vehicle",
    };

    int soundOn = 1;
    std::vector<Ref<AudioSource>> audioSource;
    ClipPtr sfxGrabVehicle;
    ClipPtr sfxUnloadVehicle;
    ClipPtr sfxPowerupSpawn;
    ClipPtr sfxShowPopup;
    ClipPtr sfxHidePopup;
    ClipPtr sfxTap;
    ClipPtr sfxUpgrade;
    ClipPtr sfxRideVehicle;
    ClipPtr sfxTurbo;
    ClipPtr sfxPopup;
    ClipPtr sfxLevelCompleted;
    ClipPtr sfxNuke;
    ClipPtr sfxCrush;
    float delayMax0 = 0.15f;
    float delayChannel0 = 0.0f;

    // Channel 0, gated replace.
    void PlayGrabVehicle();
    void PlayUnloadVehicle();
    // Channel 1, replace.
    void PlaySpawnPowerup();
    void PlayShowPopup();
    void PlayHidePopup();
    void PlayTap();
    void PlayUpgrade();
    // Channel 1, overlay (PlayRide also makes its clip the channel's clip).
    void PlayRide();
    void PlayTurbo();
    void PlayPopup();
    void PlayLevelCompleted();
    void PlayBoom();
    /// A car crushed in a machine: on channel 1 over the rest, so the unloading's coins on
    /// channel 0 are never cut or gated by it.
    void PlayCrush();
    /// The game has no music.
    void PlayIntroMusic() {}

    /// Flips the switch and stores it; sounds already playing keep their volume.
    void ChangeSound() override;
    int GetIsSoundOn() const { return soundOn; }

    // SoundPlayer.
    void Play(SoundEffect effect) override;
    bool IsSoundOn() const override { return soundOn != 0; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// The channel's audio source, or nullptr when the object carries too few.
    AudioSource* Channel(size_t index) const;
    void Replace(size_t channel, const ClipPtr& clip);
    void GatedReplace(const ClipPtr& clip);
    void Overlay(size_t channel, const ClipPtr& clip);
    std::array<ClipPtr*, kClipPaths.size()> ClipFields();
};

}  // namespace wl
