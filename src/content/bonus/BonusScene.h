#pragma once
// BonusScene: the three bonus scenes ("BonusFastStack", "BonusBulldozerA", "BonusFastStack2"),
// each built from its level file (assets/levels/<name>.json, with a "bonus" part; LevelFile.h).
//
// Every bonus scene holds the ground and fenced lot, the lot's vehicles under BonusSetMapCars,
// the player on foot (BonusPlayerController) with the vehicle it can take, the joystick, the
// cameras, the game controller in bonus mode and the lot counter (BonusGameController), the load
// bar, the fake unlock pads and arrows. A forklift run adds the forklift station, the bonus
// smasher and destroyer with their zones, the worker forklifts (released as the scene starts)
// and its progress bar; a bulldozer run the bulldozer station, the pit, its hammer and its bar.
// The player moves through a character controller on the forklift, and as a rigid body on the
// bulldozer, so the bulldozer pushes the lot's vehicles about.
//
// RegisterBonusScenes reads and checks the files when the content is registered: a missing or
// broken file stops start-up with the file's name and the fault (LevelFileError).

#include "content/level/LevelFile.h"
#include "content/level/LevelShelf.h"

#include <array>
#include <filesystem>

namespace wl {

class World;

inline constexpr std::array<const char*, 3> kBonusSceneNames{"BonusFastStack", "BonusBulldozerA", "BonusFastStack2"};

/// Registers the three bonus scenes and the bonus templates (after the level scenes, whose car
/// models and effects the bonus scenes share). The files are taken from `shelf` when one is given.
void RegisterBonusScenes(World& world, const std::filesystem::path& folder, LevelShelf* shelf = nullptr);
void BuildBonusScene(World& world, const LevelFile& level);

}  // namespace wl
