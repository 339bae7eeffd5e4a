#pragma once
// The eight level scenes, registered under their names in rotation order. Until a level has its
// own layout it is a bare scene holding its game controller, so the rotation, the cash and the
// save record already work.

#include "content/level/LevelShelf.h"
#include "content/ui/LotPlan.h"

#include <filesystem>
#include <vector>

namespace wl {

class World;

/// The level files are read from `levelFolder` (LevelFolder(), the build tree's, when empty), each
/// once (from `shelf` when one is given). Returns the lots for the level map, in rotation order up
/// to the first level without a file.
std::vector<LotPlan> RegisterLevelScenes(World& world, const std::filesystem::path& levelFolder = {}, LevelShelf* shelf = nullptr);
/// The level files RegisterLevelScenes reads from `levelFolder` (the same default), in its order.
std::vector<std::filesystem::path> LevelScenePaths(const std::filesystem::path& levelFolder = {});
/// A level scene with nothing but its game controller (and a main camera).
void BuildPlaceholderLevel(World& world);

}  // namespace wl
