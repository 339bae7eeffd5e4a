#pragma once
// LevelScene: a level scene built from its level file (assets/levels/<name>.json, LevelFile.h).
//
// The scene holds the ground and the fenced lot (navigation geometry for the navmesh), the lot's
// junk vehicles under their SetMapCars parent, the magnet machine with its unloading zone, the
// joystick's touch area, the main camera with the camera manager and its five cameras, the lot's
// volume, the sun and the game controller (which spawns the player and the vehicle pad area when
// it is created) with the level's tasks; the progress strip, the first-level tutorial and, when
// the file gives its targets, the guide arrow.
//
// RegisterFileLevel reads and checks the file when the content is registered, so a missing or
// broken file stops start-up (LevelFileError names the file and the fault) instead of loading a
// half-built level later.

#include "content/level/LevelFile.h"
#include "content/level/LevelShelf.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace wl {

class World;

class LevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The folder of the level files in the source tree (what a build runs from; an installed game
/// is told its own folder through ContentSettings::assetsFolder).
std::filesystem::path LevelFolder();
/// Reads `<folder>/<name>.json` and registers the scene `name` with the level's templates; returns
/// the layout. Throws LevelFileError when the file is missing or malformed. The file is taken from
/// `shelf` when one is given (read ahead with the others).
LevelFile RegisterFileLevel(World& world, const std::string& name, const std::filesystem::path& folder = LevelFolder(),
                            LevelShelf* shelf = nullptr);
/// Builds the scene's objects (a scene builder; runs inside the scene load's build).
void BuildLevelScene(World& world, const LevelFile& level);

}  // namespace wl
