#pragma once
// PlayerCtrl: the player object's vehicle state. The player never climbs into a separate vehicle:
// choosing one (ActionVehicleChooser) swaps the visible body on the player object, its move speed
// and the engine sound. The vehicles read currentVehicle to know whether they are the one driven.
//
// Scene-given (set by the player template before Awake):
//   character                               the walking model (a child of the player)
//   shredder, truck, bigForkLift, superForkLift
//                                           the vehicle bodies, children of the player, inactive
//   an AudioSource on the same object       the engine-sound loop (its clip and volume)
//
// Start subscribes to ActionVehicleChooser and applies Walk; every vehicle choice fits the turbo
// wheels (powerUpOn for 9999 s), so from then on GetMoveSpeed is 18 until the turbo runs out.
// The player is the scene's GameServices::player (the lot and the machines read it there).

#include "core/Driver.h"
#include "core/EventsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class AudioSource;
class Character;
class GameObject;

class PlayerCtrl : public Component, public Driver {
public:
    using VehicleType = EventsManager::VehicleType;

    static inline Ref<PlayerCtrl> Instance;

    static constexpr float kWalkSpeed = 10.5f;
    static constexpr float kTurboSpeed = 18.0f;
    static constexpr float kSuperForkLiftSpeed = 14.5f;

    Ref<Character> character;
    Ref<GameObject> shredder;
    Ref<GameObject> truck;
    Ref<GameObject> bigForkLift;
    Ref<GameObject> superForkLift;
    /// Taken from the player's own object at creation.
    Ref<AudioSource> _audioSource;
    VehicleType currentVehicle = VehicleType::Walk;
    bool powerUpOn = false;
    float powerUpTime = 0.0f;

    /// World units per second: turbo 18; walking 10.5 (and the joystick's slow-down ends); the
    /// forklift its own speed table; the super forklift 14.5.
    float GetMoveSpeed();
    /// The joystick's divisor at touch down, by vehicle (the start of the speed ramp).
    float GetSpeedReduction() const;
    static float SpeedReductionOf(VehicleType vehicle);
    VehicleType GetCurrentVehicle() const { return currentVehicle; }

    // Driver.
    VehicleType CurrentVehicle() const override { return currentVehicle; }
    glm::vec3 Position() const override;
    void Jolt() override;

    /// Tweens the engine pitch over 1 s (1.0 stopping; 1.2 moving, 1.4 with the turbo) and sets
    /// the run animation.
    void IsMoving(bool isMoving);
    /// Seats the character on the forklift (by its capacity level: the body grows) or on the
    /// super forklift; other vehicles keep the seat they have.
    void RepositionCharacter();
    /// Hides the character and the four bodies; ShowCharacter brings the character back and
    /// re-applies the current vehicle.
    void HideAll();
    void ShowCharacter();

    void OnVehicleChooser(VehicleType vehicle);
    /// Shows the body of currentVehicle, seats the character and starts or stops the engine.
    void SetVehicle();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowOnly(const Ref<GameObject>& body);
    void StartEngineLoop();
    void SeatCharacter(float x, float y, float z);
    void TweenPitch(float target);
    bool subscribed_ = false;
};

}  // namespace wl
