/*
 * Decides which builder each level name gets. Names that already have a scene are left alone, a
 * name with a layout file goes to the file-based builder, and the others share one bare builder.
 */
#include "content/LevelScenes.h"

#include "content/level/LevelScene.h"
#include "core/GameController.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"

#include <filesystem>

namespace wl {

void BuildPlaceholderLevel(World& world) {
    GameObject& camera = world.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>();
    world.CreateObject("GameController").AddComponent<GameController>();
}

void RegisterLevelScenes(World& world, const std::filesystem::path& levelFolder) {
    for (const std::string& name : GameController::levelNames) {
        if (world.scenes().Has(name)) continue;
        // Levels with a layout file are built from it (a broken file throws LevelFileError).
        const std::filesystem::path folder = levelFolder.empty() ? LevelFolder() : levelFolder;
        // The check runs once, at registration, so a level registered as a placeholder stays one
        // even if its file appears later.
        if (std::filesystem::exists(folder / (name + ".json"))) {
            RegisterFileLevel(world, name, folder);
        } else {
            world.scenes().Register(name, BuildPlaceholderLevel);
        }
    }
}

}  // namespace wl
