#include "services/SoundFX.h"

#include "core/GameServices.h"
#include "core/LongLivedService.h"
#include "core/PrefsCtrl.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/Preferences.h"

namespace wl {
namespace {

constexpr size_t kChannels = 2;

}  // namespace

void SoundFX::Awake() {
    if (!ClaimLongLivedInstance(*this, Instance)) return;
    GameServices::Of(world()).sound.Set(*this, *this);
    audioSource.clear();
    for (AudioSource* source : gameObject().GetComponents<AudioSource>()) audioSource.emplace_back(source);
    if (audioSource.size() < kChannels) {
        Log::Warning("SoundFX on '{}': {} audio source(s), {} needed; effects of a missing channel stay silent",
                     gameObject().name, audioSource.size(), kChannels);
    }
}

void SoundFX::Start() {
    // Through the facade when it is there; the store is the same either way.
    const int stored = PrefsCtrl::Instance ? PrefsCtrl::Instance->GetInt(kSoundOnKey, 1)
                                           : world().preferences().GetInt(kSoundOnKey, 1);
    // Anything but 0 in the store means on: the value is also a volume, so it must stay 0 or 1.
    soundOn = stored != 0 ? 1 : 0;
    if (!Audio::Current()) return;  // a world without sound: the effects stay empty and silent
    std::array<ClipPtr*, kClipPaths.size()> fields = ClipFields();
    for (size_t i = 0; i < fields.size(); ++i) *fields[i] = Audio::Load(kClipPaths[i]);
}

void SoundFX::Update() {
    delayChannel0 -= Time::DeltaTime();
}

void SoundFX::OnDestroy() { GameServices::Of(world()).sound.Clear(*this); }

std::array<ClipPtr*, SoundFX::kClipPaths.size()> SoundFX::ClipFields() {
    return {&sfxGrabVehicle, &sfxUnloadVehicle, &sfxPowerupSpawn, &sfxShowPopup, &sfxHidePopup,      &sfxTap,
            &sfxUpgrade,     &sfxRideVehicle,   &sfxTurbo,        &sfxPopup,     &sfxLevelCompleted, &sfxNuke,
            &sfxCrush};
}

// ---- the switch ---------------------------------------------------------------------------------

void SoundFX::ChangeSound() {
    soundOn = soundOn == 1 ? 0 : 1;
    if (PrefsCtrl::Instance) {
        PrefsCtrl::Instance->SetInt(kSoundOnKey, soundOn);
    } else {
        world().preferences().SetInt(kSoundOnKey, soundOn);
    }
}

// ---- effects ------------------------------------------------------------------------------------

void SoundFX::Play(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::GrabVehicle: PlayGrabVehicle(); break;
        case SoundEffect::UnloadVehicle: PlayUnloadVehicle(); break;
        case SoundEffect::SpawnPowerup: PlaySpawnPowerup(); break;
        case SoundEffect::ShowPopup: PlayShowPopup(); break;
        case SoundEffect::HidePopup: PlayHidePopup(); break;
        case SoundEffect::Tap: PlayTap(); break;
        case SoundEffect::Upgrade: PlayUpgrade(); break;
        case SoundEffect::Ride: PlayRide(); break;
        case SoundEffect::Turbo: PlayTurbo(); break;
        case SoundEffect::Popup: PlayPopup(); break;
        case SoundEffect::LevelCompleted: PlayLevelCompleted(); break;
        case SoundEffect::Boom: PlayBoom(); break;
        case SoundEffect::Crush: PlayCrush(); break;
    }
}

void SoundFX::PlayGrabVehicle() {
    GatedReplace(sfxGrabVehicle);
}
void SoundFX::PlayUnloadVehicle() {
    GatedReplace(sfxUnloadVehicle);
}

void SoundFX::PlaySpawnPowerup() {
    Replace(1, sfxPowerupSpawn);
}
void SoundFX::PlayShowPopup() {
    Replace(1, sfxShowPopup);
}
void SoundFX::PlayHidePopup() {
    Replace(1, sfxHidePopup);
}
void SoundFX::PlayTap() {
    Replace(1, sfxTap);
}
void SoundFX::PlayUpgrade() {
    Replace(1, sfxUpgrade);
}

void SoundFX::PlayRide() {
    if (AudioSource* channel = Channel(1)) {
        channel->volume = static_cast<float>(soundOn);
        channel->clip = sfxRideVehicle;
    }
    Overlay(1, sfxRideVehicle);
}

void SoundFX::PlayTurbo() {
    Overlay(1, sfxTurbo);
}
void SoundFX::PlayPopup() {
    Overlay(1, sfxPopup);
}
void SoundFX::PlayLevelCompleted() {
    Overlay(1, sfxLevelCompleted);
}
void SoundFX::PlayBoom() {
    Overlay(1, sfxNuke);
}
void SoundFX::PlayCrush() {
    Overlay(1, sfxCrush);
}

// ---- modes --------------------------------------------------------------------------------------

AudioSource* SoundFX::Channel(size_t index) const {
    return index < audioSource.size() ? audioSource[index].Get() : nullptr;
}

void SoundFX::Replace(size_t channel, const ClipPtr& clip) {
    AudioSource* source = Channel(channel);
    if (!source || !clip) return;
    source->volume = static_cast<float>(soundOn);
    source->clip = clip;
    source->Play();
}

void SoundFX::GatedReplace(const ClipPtr& clip) {
    if (delayChannel0 > 0) return;
    Replace(0, clip);
    delayChannel0 = delayMax0;
}

void SoundFX::Overlay(size_t channel, const ClipPtr& clip) {
    AudioSource* source = Channel(channel);
    if (!source || !clip) return;
    // A one-shot sounds at the channel's volume times its scale. The channel may still hold the
    // volume of a sound started while the switch was off, so the scale alone must carry soundOn;
    // the volume is put back before the frame ends, so the channel's own sound never hears of it.
    const float channelVolume = source->volume;
    source->volume = 1.0f;
    source->PlayOneShot(clip, static_cast<float>(soundOn));
    source->volume = channelVolume;
}

}  // namespace wl
