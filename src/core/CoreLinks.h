#pragma once
// CoreLinks: calls into subsystems that the caller cannot include (adverts, sound, haptics, the
// forklift, the lot, the map zone). Each subsystem (or the content) fills its link once, usually
// as a call through its own Instance:
//
//   CoreLinks::showMapZone = [] { if (MapZone::Instance) MapZone::Instance->ShowMapZone(); };
//
// A link that nobody filled is skipped: the game runs without that subsystem.

#include "core/SaveData.h"

#include <functional>
#include <optional>
#include <vector>

namespace wl {

class CoreLinks {
public:
    // The advert manager.
    static inline std::function<void()> showBanner;
    static inline std::function<void()> showInterstitial;
    // The sound player.
    static inline std::function<void()> playUpgrade;
    static inline std::function<void()> playRide;
    static inline std::function<void()> playUnloadVehicle;
    static inline std::function<void()> playGrabVehicle;
    static inline std::function<void()> playSpawnPowerup;
    /// The game-wide sound switch (the player's engine sound uses it as its volume); on while
    /// no sound player exists.
    static inline std::function<bool()> isSoundOn;
    // Haptic pulses.
    static inline std::function<void()> hapticLight;
    static inline std::function<void()> hapticMedium;
    static inline std::function<void(bool)> setHapticsOn;
    // The main forklift's capacity upgrade level; nothing while no forklift exists.
    static inline std::function<std::optional<int>()> forkLiftCapacityLevel;
    // The lot's vehicles for the save record; nothing while the scene has no lot.
    static inline std::function<std::optional<std::vector<SaveData::JunkCars>>()> savedCars;
    // The map zone that ends a level.
    static inline std::function<void()> showMapZone;

    /// Empties every link (tests that fill links put them back this way).
    static void Reset() {
        showBanner = {};
        showInterstitial = {};
        playUpgrade = {};
        playRide = {};
        playUnloadVehicle = {};
        playGrabVehicle = {};
        playSpawnPowerup = {};
        isSoundOn = {};
        hapticLight = {};
        hapticMedium = {};
        setHapticsOn = {};
        forkLiftCapacityLevel = {};
        savedCars = {};
        showMapZone = {};
    }

    template <typename F, typename... Args>
    static void Call(const F& link, Args&&... args) {
        if (link) link(std::forward<Args>(args)...);
    }
};

}  // namespace wl
