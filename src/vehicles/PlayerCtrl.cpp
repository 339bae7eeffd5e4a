/*
 * Keeps which vehicle the player drives and turns that into a body, a seat, a speed and an engine
 * sound. A choice arrives from the events hub in OnVehicleChooser, which stores it and starts the
 * turbo, and SetVehicle then applies it. The joystick pulls the rest: it reads GetMoveSpeed as it
 * moves the player and GetSpeedReduction at touch down, and reports starts and stops to IsMoving.
 * Awake must find the audio source before Start applies the first vehicle.
 */
#include "vehicles/PlayerCtrl.h"

#include "core/GameServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "vehicles/Character.h"
#include "vehicles/Joystick.h"
#include "vehicles/TruckBigForkLift.h"
#include "vehicles/TruckForkLift.h"
#include "vehicles/TruckShredererCtrl.h"

namespace wl {
namespace {

// Every vehicle choice fits the turbo wheels for this long: in effect for the whole scene.
constexpr float kTurboSeconds = 9999.0f;
constexpr float kPitchSeconds = 1.0f;

}  // namespace

void PlayerCtrl::Awake() {
    Instance = this;
    GameServices::Of(world()).player.Set(*this, *this);
    _audioSource = GetComponent<AudioSource>();
}

void PlayerCtrl::Start() {
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionVehicleChooser.Subscribe<&PlayerCtrl::OnVehicleChooser>(this);
        subscribed_ = true;
    } else {
        Log::Warning("PlayerCtrl: no EventsManager; the player cannot change vehicle");
    }
    SetVehicle();
}

void PlayerCtrl::OnDestroy() {
    GameServices::Of(world()).player.Clear(*this);
    // The hub can be destroyed before the player, so its Instance is checked again here.
    if (subscribed_ && EventsManager::Instance) {
        EventsManager::Instance->ActionVehicleChooser.Unsubscribe<&PlayerCtrl::OnVehicleChooser>(this);
    }
}

void PlayerCtrl::Update() {
    // Written every frame, so a changed sound setting is picked up by the next update and any
    // other volume set on the source is overwritten.
    if (AudioSource* engine = _audioSource.Get()) {
        engine->volume = GameServices::Of(world()).IsSoundOn() ? 1.0f : 0.0f;
    }
    if (!powerUpOn) return;
    powerUpTime -= Time::DeltaTime();
    if (powerUpTime > 0) return;
    if (EventsManager::Instance) EventsManager::Instance->OnPowerUpEnded(EventsManager::PowerUpType::Speed);
    powerUpOn = false;
    powerUpTime = 0;
    TweenPitch(1.2f);
}

glm::vec3 PlayerCtrl::Position() const { return transform().position(); }

// The joystick's divisor becomes 1.5, so at turbo speed a touch-driven player drops to about 18 /
// 1.5 = 12 units per second and, with slowDown off, is back at full speed after 0.5 / 6, about
// 0.08 s. Keyboard driving does not use the divisor and feels no jolt.
void PlayerCtrl::Jolt() {
    if (Joystick* joystick = Joystick::Instance.Get()) joystick->HardSlowDown();
}

// ---- speed ------------------------------------------------------------------------------------

float PlayerCtrl::GetMoveSpeed() {
    // The turbo outranks the vehicle, so while it runs the Walk case below is not reached and
    // slowDown stays as it is.
    if (powerUpOn) return kTurboSpeed;
    switch (currentVehicle) {
        case VehicleType::Walk:
            if (Joystick::Instance) Joystick::Instance->slowDown = false;
            return kWalkSpeed;
        case VehicleType::ForkLift:
            return TruckForkLift::Instance ? TruckForkLift::Instance->GetSpeed() : kWalkSpeed;
        // A scene without the vehicle's component drives it at walking pace.
        case VehicleType::ShredererTruck:
            return TruckShredererCtrl::Instance ? TruckShredererCtrl::Instance->GetSpeed() : kWalkSpeed;
        case VehicleType::BigForkLift:
            return TruckBigForkLift::Instance ? TruckBigForkLift::Instance->GetSpeed() : kWalkSpeed;
        case VehicleType::SuperForkLift:
            return kSuperForkLiftSpeed;
        default:
            return kWalkSpeed;
    }
}

float PlayerCtrl::GetSpeedReduction() const {
    return SpeedReductionOf(currentVehicle);
}

// A larger value gives a slower start. The forklift's 3.5 falls to 1 at 6 per second, so its ramp
// lasts 2.5 / 6, about 0.42 s. The super forklift takes the default 2.0.
float PlayerCtrl::SpeedReductionOf(VehicleType vehicle) {
    switch (vehicle) {
        case VehicleType::Walk:
            return 2.0f;
        case VehicleType::ForkLift:
            return 3.5f;
        case VehicleType::ShredererTruck:
            return 3.2f;
        case VehicleType::BigForkLift:
            return 3.0f;
        default:
            return 2.0f;
    }
}

// ---- engine sound and animation ---------------------------------------------------------------

void PlayerCtrl::IsMoving(bool isMoving) {
    const float target = !isMoving ? 1.0f : (powerUpOn ? 1.4f : 1.2f);
    TweenPitch(target);
    if (Character* model = character.Get()) model->IsRunning(isMoving);
}

// Cancelling first keeps two ramps from fighting over the pitch. The new ramp starts at the pitch
// reached so far, so a stop when it has risen from 1.0 to 1.1 glides down from 1.1 without a jump.
// The lambda holds a Ref and tests it at each step, because the source may go before the tween
// ends.
void PlayerCtrl::TweenPitch(float target) {
    world().tweens().Cancel(gameObject());
    AudioSource* engine = _audioSource.Get();
    if (!engine) return;  // a player template without an engine sound is silent
    Ref<AudioSource> source = engine;
    world().tweens().Value(&gameObject(), engine->pitch, target, kPitchSeconds, [source](float pitch) {
        if (AudioSource* s = source.Get()) s->pitch = pitch;
    });
}

void PlayerCtrl::StartEngineLoop() {
    AudioSource* engine = _audioSource.Get();
    if (!engine) return;
    engine->loop = true;
    engine->SetEnabled(true);
    // A scene without engine clip stays silent rather than warning on every vehicle change.
    if (engine->clip) engine->Play();
}

// ---- vehicles ---------------------------------------------------------------------------------

void PlayerCtrl::OnVehicleChooser(VehicleType vehicle) {
    powerUpOn = true;
    powerUpTime = kTurboSeconds;
    // SetVehicle and RepositionCharacter read currentVehicle, so it is set before the call.
    // Choosing Walk starts the turbo too.
    currentVehicle = vehicle;
    SetVehicle();
}

void PlayerCtrl::SetVehicle() {
    switch (currentVehicle) {
        case VehicleType::Walk:
            if (_audioSource) _audioSource->Stop();
            ShowOnly(nullptr);
            SeatCharacter(0, 0, 0);
            if (character) character->IsVehicle(false);
            break;
        case VehicleType::ForkLift:
            GameServices::Of(world()).PlaySound(SoundEffect::Ride);
            StartEngineLoop();
            ShowOnly(truck);
            RepositionCharacter();
            if (character) character->IsVehicle(true);
            break;
        case VehicleType::ShredererTruck:
            GameServices::Of(world()).PlaySound(SoundEffect::Ride);
            StartEngineLoop();
            ShowOnly(shredder);
            SeatCharacter(0, -0.48f, 0);
            if (character) character->IsVehicle(true);
            break;
        case VehicleType::BigForkLift:
            // The big forklift plays the ride sound only; its engine loop is left as it is.
            GameServices::Of(world()).PlaySound(SoundEffect::Ride);
            ShowOnly(bigForkLift);
            SeatCharacter(0, -1.32f, 1.1f);
            if (character) character->IsVehicle(true);
            break;
        case VehicleType::SuperForkLift:
            GameServices::Of(world()).PlaySound(SoundEffect::Ride);
            StartEngineLoop();
            ShowOnly(superForkLift);
            RepositionCharacter();
            if (character) character->IsVehicle(true);
            break;
        default:
            break;  // the bulldozer belongs to the bonus levels, which have their own player
    }
}

// Capacity 10 still has the low seat, 11 to 15 take the middle one, and 16 and up share the super
// forklift's. A scene without TruckForkLift counts as level 0.
void PlayerCtrl::RepositionCharacter() {
    if (currentVehicle == VehicleType::SuperForkLift) {
        SeatCharacter(0, 0.43f, -0.1f);
    } else if (currentVehicle == VehicleType::ForkLift) {
        // The seat follows the forklift body, which grows at the same levels as its stack.
        const int level = TruckForkLift::Instance ? TruckForkLift::Instance->levelCapacity : 0;
        if (level <= 10) {
            SeatCharacter(0, -1.32f, 1.1f);
        } else if (level <= 15) {
            SeatCharacter(0, -0.531f, 0.352f);
        } else {
            SeatCharacter(0, 0.43f, -0.1f);
        }
    }
}

// currentVehicle and the engine sound are left alone, which lets ShowCharacter restore the same
// vehicle.
void PlayerCtrl::HideAll() {
    if (character) character->gameObject().SetActive(false);
    ShowOnly(nullptr);
}

// Goes through SetVehicle, so coming back in a forklift or the shredder plays the ride sound
// again, while Walk stops the engine.
void PlayerCtrl::ShowCharacter() {
    if (character) character->gameObject().SetActive(true);
    SetVehicle();
}

// An empty body matches none of the four objects, so all are hidden; HideAll and the Walk case
// rely on this when they pass nullptr.
void PlayerCtrl::ShowOnly(const Ref<GameObject>& body) {
    for (const Ref<GameObject>* each : {&shredder, &truck, &bigForkLift, &superForkLift}) {
        if (GameObject* object = each->Get()) object->SetActive(object == body.Get());
    }
}

void PlayerCtrl::SeatCharacter(float x, float y, float z) {
    if (character) character->transform().SetLocalPosition({x, y, z});
}

}  // namespace wl
