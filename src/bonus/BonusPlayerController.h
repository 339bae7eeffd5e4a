#pragma once
// BonusPlayerController: the player of a bonus level: which vehicle the character rides (on foot,
// the forklift or the bulldozer), the character's seat, the engine sound and the speed power-up.
// The player starts on foot; a chooser's vehicle choice puts it on a vehicle for the rest of the
// scene and fits the turbo wheels (a 9999 s power-up); a power-up pickup gives 40 s.
//
// Scene-given: character, truck (the forklift model), bulldozer (may be absent). The engine sound
// is the AudioSource on its own object, taken at creation.

#include "core/EventsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class AudioSource;
class Character;
class GameObject;

class BonusPlayerController : public Component {
public:
    using VehicleType = EventsManager::VehicleType;
    using PowerUpType = EventsManager::PowerUpType;

    static inline Ref<BonusPlayerController> Instance;

    static constexpr float kPowerUpSpeed = 18.0f;
    static constexpr float kBulldozerSpeed = 13.5f;
    static constexpr float kWalkSpeed = 10.5f;

    Ref<Character> character;
    Ref<GameObject> truck;
    Ref<GameObject> bulldozer;
    Ref<AudioSource> _audioSource;
    VehicleType currentVehicle = VehicleType::Walk;
    bool powerUpOn = false;
    float powerUpTime = 0.0f;
    bool _isMoving = false;

    /// 18 with the power-up; else the forklift's speed, 13.5 on the bulldozer, 10.5 on foot (which
    /// also ends the joystick's slow-down).
    float GetMoveSpeed() const;
    /// The joystick's first divisor: 3.5 on a vehicle, 2 on foot.
    float GetSpeedReduction() const;
    void IsMoving(bool isMoving);
    void SetVehicle();
    /// The character's seat for the ridden vehicle (the forklift's seat follows its capacity step).
    void RepositionCharacter();
    void HideAll();
    void ShowCharacter();
    VehicleType GetCurrentVehicle() const { return currentVehicle; }

    // Bus handlers.
    void OnVehicleChooser(VehicleType vehicle);
    void OnPowerUpRewarded(PowerUpType type);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TweenPitch(float to);
    bool subscribed_ = false;
};

}  // namespace wl
