#pragma once
// SoundPlayer: the game's short sound effects and its sound switch, as every subsystem reaches
// them through GameServices::sound (SoundFX provides it).

namespace wl {

enum class SoundEffect {
    GrabVehicle,
    UnloadVehicle,
    SpawnPowerup,
    ShowPopup,
    HidePopup,
    Tap,
    Upgrade,
    Ride,
    Turbo,
    Popup,
    LevelCompleted,
    Boom,
    Crush,
};

class SoundPlayer {
public:
    virtual void Play(SoundEffect effect) = 0;
    /// The game-wide sound switch.
    virtual bool IsSoundOn() const = 0;
    /// Flips the switch and stores it (the settings panel's sound switch).
    virtual void ChangeSound() = 0;

protected:
    ~SoundPlayer() = default;
};

}  // namespace wl
