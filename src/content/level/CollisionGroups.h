#pragma once
// The game's collision groups (ColliderDef::filter): which colliders can ever do something with
// each other. A pair no handler would act on never reaches the physics step; each filter below
// says whom its handlers listen to.

#include "platform/physics/Collider.h"

#include <cstdint>

namespace wl::collision {

inline constexpr uint32_t kDefault = 1u << 0;
inline constexpr uint32_t kScenery = 1u << 1;  // the ground and the fences
inline constexpr uint32_t kCar = 1u << 2;      // a wreck's body and its pick-up volume
inline constexpr uint32_t kPlayer = 1u << 3;   // the player's own collider (tagged MainCharacter)

inline constexpr CollisionFilter kSceneryFilter{kScenery, ~0u};
inline constexpr CollisionFilter kCarBody{kCar, ~0u};
/// A wreck's pick-up volume is for what takes wrecks (worker forks, zones, machines, the
/// player): the wreck's handlers ignore other wrecks, and the ground has none.
inline constexpr CollisionFilter kCarPickup{kCar, ~(kCar | kScenery)};
inline constexpr CollisionFilter kPlayerFilter{kPlayer, ~0u};
/// A zone whose handlers act on the player only (PlayerZone and its kind).
inline constexpr CollisionFilter kPlayerZone{kDefault, kPlayer};
/// A zone whose handlers count wrecks only (a hiring spot's area).
inline constexpr CollisionFilter kWreckZone{kDefault, kCar};

}  // namespace wl::collision
