/*
 * Turns two events, a vehicle choice and a speed pickup, into the state others ask for: move
 * speed, first slow-down divisor and ridden vehicle. SetVehicle applies currentVehicle to the
 * models, the seat, the character and the engine, so it must run after that field changes. The
 * speed power-up is a flag with a countdown that Update runs down. Engine pitch glides over one
 * second through tweens on this object.
 */
#include "bonus/BonusPlayerController.h"

#include "bonus/BonusJoystick.h"
#include "bonus/BonusTruckForkLift.h"
#include "core/GameServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "vehicles/Character.h"

namespace wl {
namespace {

constexpr float kTurboSeconds = 9999.0f;
constexpr float kPickupSeconds = 40.0f;
constexpr float kEngineVolume = 0.35f;  // the engine sits under the effects

}  // namespace

void BonusPlayerController::Awake() {
    Instance = this;
    _audioSource = GetComponent<AudioSource>();
}

void BonusPlayerController::Start() {
    // Without a hub nothing is subscribed, and the flag keeps OnDestroy from unsubscribing what
    // was never added.
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionVehicleChooser.Subscribe<&BonusPlayerController::OnVehicleChooser>(this);
        hub->ActionPowerUpRewarded.Subscribe<&BonusPlayerController::OnPowerUpRewarded>(this);
        subscribed_ = true;
    }
    SetVehicle();
}

void BonusPlayerController::OnDestroy() {
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_) {
        hub->ActionVehicleChooser.Unsubscribe<&BonusPlayerController::OnVehicleChooser>(this);
        hub->ActionPowerUpRewarded.Unsubscribe<&BonusPlayerController::OnPowerUpRewarded>(this);
    }
    subscribed_ = false;
}

void BonusPlayerController::Update() {
    // Sound off only mutes the engine: playback is not stopped, so switching sound back on needs
    // no restart and takes effect at the next Update.
    if (AudioSource* engine = _audioSource.Get())
        engine->volume = GameServices::Of(world()).IsSoundOn() ? kEngineVolume : 0.0f;
    if (!powerUpOn) return;
    powerUpTime -= world().time().deltaTime();
    if (powerUpTime > 0) return;
    // Raised before the flag is cleared, so code that runs directly inside this call still gets
    // the power-up speed from GetMoveSpeed.
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnPowerUpEnded(PowerUpType::Speed);
    powerUpOn = false;
    powerUpTime = 0;
    world().tweens().Cancel(gameObject());
    TweenPitch(1.2f);
}

float BonusPlayerController::GetMoveSpeed() const {
    // Checked first, so the power-up overrides the vehicle: while it lasts the forklift's own
    // speed is not read and a walker's slowDown is not cleared here.
    if (powerUpOn) return kPowerUpSpeed;
    switch (currentVehicle) {
        case VehicleType::ForkLift:
            if (const BonusTruckForkLift* forkLift = BonusTruckForkLift::Instance.Get()) return forkLift->GetSpeed();
            return kWalkSpeed;
        case VehicleType::Bulldozer:
            return kBulldozerSpeed;
        case VehicleType::Walk:
            // Nothing slows a walker down.
            if (BonusJoystick* joystick = BonusJoystick::Instance.Get()) joystick->slowDown = false;
            return kWalkSpeed;
        default:
            return kWalkSpeed;
    }
}

float BonusPlayerController::GetSpeedReduction() const {
    return currentVehicle == VehicleType::ForkLift || currentVehicle == VehicleType::Bulldozer ? 3.5f : 2.0f;
}

void BonusPlayerController::SetVehicle() {
    AudioSource* engine = _audioSource.Get();
    switch (currentVehicle) {
        case VehicleType::Walk:
            if (engine) engine->Stop();
            if (GameObject* model = truck.Get()) model->SetActive(false);
            if (GameObject* model = bulldozer.Get()) model->SetActive(false);
            if (Character* seated = character.Get()) {
                seated->transform().SetLocalPosition(glm::vec3(0.0f));
                seated->IsVehicle(false);
            }
            return;
        case VehicleType::ForkLift:
        case VehicleType::Bulldozer:
            GameServices::Of(world()).PlaySound(SoundEffect::Ride);
            if (engine) {
                engine->loop = true;
                engine->Play();
            }
            if (GameObject* model = truck.Get()) model->SetActive(currentVehicle == VehicleType::ForkLift);
            if (GameObject* model = bulldozer.Get()) model->SetActive(currentVehicle == VehicleType::Bulldozer);
            RepositionCharacter();
            if (Character* seated = character.Get()) seated->IsVehicle(true);
            return;
        default:
            return;
    }
}

void BonusPlayerController::RepositionCharacter() {
    Character* seated = character.Get();
    if (!seated) return;
    if (currentVehicle == VehicleType::Bulldozer) {
        seated->transform().SetLocalPosition({0.0f, 0.3f, 0.4f});
    } else if (currentVehicle == VehicleType::ForkLift) {
        const BonusTruckForkLift* forkLift = BonusTruckForkLift::Instance.Get();
        const int step = forkLift ? forkLift->levelCapacity : 0;
        // Three seats by capacity step: up to 10 takes the first, 11 to 15 the second, 16 and
        // above the third. Without a forklift instance the step counts as 0, which gives the
        // first.
        if (step <= 10) {
            seated->transform().SetLocalPosition({0.0f, -1.32f, 1.1f});
        } else if (step <= 15) {
            seated->transform().SetLocalPosition({0.0f, -0.531f, 0.352f});
        } else {
            seated->transform().SetLocalPosition({0.0f, 0.43f, -0.1f});
        }
    }
}

void BonusPlayerController::HideAll() {
    if (Character* seated = character.Get()) seated->gameObject().SetActive(false);
    if (GameObject* model = truck.Get()) model->SetActive(false);
}

void BonusPlayerController::ShowCharacter() {
    if (Character* seated = character.Get()) seated->gameObject().SetActive(true);
    // Brings back the model that fits currentVehicle; on a vehicle it also plays the ride sound
    // and starts the engine again.
    SetVehicle();
}

void BonusPlayerController::OnVehicleChooser(VehicleType vehicle) {
    // Every vehicle runs on turbo wheels: the power-up is on for as long as the scene lasts.
    powerUpOn = true;
    powerUpTime = kTurboSeconds;
    currentVehicle = vehicle;
    SetVehicle();
}

void BonusPlayerController::OnPowerUpRewarded(PowerUpType type) {
    if (type != PowerUpType::Speed) return;
    powerUpTime = kPickupSeconds;
    powerUpOn = true;
    GameServices::Of(world()).PlaySound(SoundEffect::Turbo);
    // A standing player's engine keeps its pitch; the next IsMoving(true) picks 1.4 because
    // powerUpOn is already set.
    if (_isMoving) TweenPitch(1.4f);
}

void BonusPlayerController::IsMoving(bool isMoving) {
    // Drops a pitch glide still running, which would otherwise write the same pitch alongside the
    // new one. Other tweens on this object are cancelled with it.
    world().tweens().Cancel(gameObject());
    _isMoving = isMoving;
    TweenPitch(isMoving ? (powerUpOn ? 1.4f : 1.2f) : 1.0f);
    if (Character* seated = character.Get()) seated->IsRunning(isMoving);
}

void BonusPlayerController::TweenPitch(float to) {
    AudioSource* engine = _audioSource.Get();
    if (!engine) return;
    // Starts from the present pitch, so an interrupted glide turns without a jump: cut at 1.1 on
    // the way to 1.2, the return to 1.0 begins at 1.1. The lambda tests its Ref because the source
    // may be gone before the second is over.
    world().tweens().Value(&gameObject(), engine->pitch, to, 1.0f, [source = Ref<AudioSource>(engine)](float pitch) {
        if (AudioSource* target = source.Get()) target->pitch = pitch;
    });
}

}  // namespace wl
