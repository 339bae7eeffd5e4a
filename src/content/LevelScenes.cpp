/*
 * Turns the controller's list of level names into registered scenes, and collects a lot plan for
 * each level on the way. A name with a layout file gets a scene built from it, and a name without
 * one gets the placeholder. The plans form an unbroken run from the first level, so a plan's index
 * is also its level's index.
 */
#include "content/LevelScenes.h"

#include "content/level/LevelScene.h"
#include "core/GameController.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"

#include <filesystem>
#include <optional>
#include <string>

namespace wl {

void BuildPlaceholderLevel(World& world) {
    GameObject& camera = world.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>();
    world.CreateObject("GameController").AddComponent<GameController>();
}

std::vector<std::filesystem::path> LevelScenePaths(const std::filesystem::path& levelFolder) {
    const std::filesystem::path folder = levelFolder.empty() ? LevelFolder() : levelFolder;
    std::vector<std::filesystem::path> paths;
    for (const std::string& name : GameController::levelNames) {
        std::filesystem::path file = folder / (name + ".json");
        // Missing files are left out, so the list can be shorter than the list of names and its
        // indices need not match theirs.
        if (std::filesystem::exists(file)) paths.push_back(std::move(file));
    }
    return paths;
}

std::vector<LotPlan> RegisterLevelScenes(World& world, const std::filesystem::path& levelFolder, LevelShelf* shelf) {
    std::vector<LotPlan> plans;
    bool planning = true;  // until a level without a file: from there on the map shows plain pictures
    const std::filesystem::path folder = levelFolder.empty() ? LevelFolder() : levelFolder;
    for (const std::string& name : GameController::levelNames) {
        const std::filesystem::path file = folder / (name + ".json");
        // A scene registered earlier is kept; its file is read just for the plan. A failed read
        // here does not throw but ends the planning.
        if (world.scenes().Has(name)) {
            std::string error;
            const std::optional<LevelFile> level = planning ? LevelShelf::Read(shelf, file, error) : std::nullopt;
            planning = level.has_value();
            if (planning) plans.emplace_back(*level);
            continue;
        }
        // Levels with a layout file are built from it (a broken file throws LevelFileError).
        if (std::filesystem::exists(file)) {
            const LevelFile level = RegisterFileLevel(world, name, folder, shelf);
            if (planning) plans.emplace_back(level);
        } else {
            world.scenes().Register(name, BuildPlaceholderLevel);
            // With no file for the third name, two plans are returned even if the fourth has a
            // file.
            planning = false;
        }
    }
    return plans;
}

}  // namespace wl
