#pragma once
// LevelFile: the layout of one level scene as assets/levels/<name>.json gives it.
//
// Read() checks the whole file before anything is built: a file that is missing, is not JSON, or
// holds a value of the wrong kind or outside its range gives no layout and an error that names the
// file and the place of the fault ("Level01.json: cars[3].color: expected an integer from 0 to 7,
// found 9"; "Level01.json: not valid JSON: line 4, column 12: ..."). Start-up stops on it, so a
// broken level never loads half built. Lists, nesting and the file's size are bounded, so no file
// can stall or crash the reader or the scene it would build.
//
// Plan positions are (x, z) on the ground; heights come from the builder. A rectangle is a centre
// and a full size. Unknown keys are faults too, so a misspelt key is not silently ignored.

#include "core/CarType.h"
#include "core/EventsManager.h"
#include "core/SOLevelTasks.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wl {

struct LevelRect {
    glm::vec2 center{0};
    glm::vec2 size{1};

    bool Contains(glm::vec2 point) const;
    bool Contains(const LevelRect& other) const;
};

struct LevelWall {
    LevelRect rect;
    float height = 2;
};

struct LevelCar {
    glm::vec2 position{0};
    float heading = 0;  // degrees about +Y
    CarType type = CarType::Standard;
    int color = 0;      // 0 to 7
    bool randomColor = false;
    bool randomRotation = false;
    bool randomCarType = false;
};

struct LevelMachine {
    glm::vec2 position{0};
    float heading = 0;
    /// The unloading zone in front of it.
    LevelRect zone;
};

/// Where the guide arrow leads a new player, in order (plan positions).
struct LevelGuide {
    glm::vec2 vehicle{0};
    glm::vec2 junkarea{0};
    glm::vec2 dispatch{0};
    glm::vec2 upgrade{0};
    /// The machine whose unloading zone `dispatch` marks.
    EventsManager::TriggerMachineType dispatchMachine = EventsManager::TriggerMachineType::Smasher;
};

/// A machine placed by its centre and heading; its unloading zone comes with it.
struct LevelPlacement {
    glm::vec2 position{0};
    float heading = 0;
};

/// Where workers are hired: the parked truck and its worker, and the part of the lot they clear.
struct LevelHiringSpot {
    glm::vec2 position{0};
    float heading = 0;
    LevelRect area;
    int workerCountMax = 5;
    /// The first level the spot offers workers at (the scene is played at many levels).
    int fromLevel = 1;
};

/// A bonus level's fake unlock pad: its price counts down for free while the player stands on it.
struct LevelUnlockPad {
    glm::vec2 position{0};
    float cost = 100;
};

/// What a bonus level holds besides its lot ("bonus" in the file). A forklift run has a smasher
/// (and may have a destroyer and worker forklifts); a bulldozer run has a pit with its hammer.
struct LevelBonus {
    enum class Kind { ForkLift, Bulldozer };
    Kind kind = Kind::ForkLift;
    /// The vehicle station the player walks to (inside the lot).
    glm::vec2 station{0};
    /// The forklift station's capacity and speed steps, one per stage.
    std::vector<int> stationLevels{0, 5, 11, 16};
    std::vector<int> stationSpeeds{0, 3, 6, 10};
    std::optional<LevelMachine> smasher;
    std::optional<LevelMachine> destroyer;
    std::vector<glm::vec2> workers;
    /// The bulldozer run's scoring pit.
    std::optional<LevelRect> pit;
    std::vector<LevelUnlockPad> unlockPads;
    std::vector<glm::vec2> arrows;

    static constexpr int kMaxWorkers = 8;
    static constexpr int kMaxPads = 8;
    static constexpr int kMaxArrows = 8;
    static constexpr int kStages = 4;
};

struct LevelFile {
    std::string scene;
    LevelRect ground;
    /// The lot: the fenced area the junk lies in; the player starts inside it.
    LevelRect lot;
    std::vector<LevelWall> walls;
    glm::vec3 playerStart{0};
    /// The vehicle pads' area, a marked patch.
    LevelRect vehiclePadArea;
    /// The forklift's pad; the other vehicles' pads stand beside it.
    LevelRect forkLiftPad;
    LevelMachine magnetMachine;
    /// Where the upgrades pad stands (plan position); none: the level has no upgrades pad.
    std::optional<glm::vec2> upgradesPad;
    std::vector<LevelCar> cars;
    /// Where the level is left once the lot is clear; none: the level has no end (a staging lot).
    std::optional<LevelRect> mapZone;
    /// The bonus entrance; none: the level offers no bonus.
    std::optional<LevelRect> bonusEntrance;
    /// The smasher and the destroyer; none: the level does without.
    std::optional<LevelPlacement> smasher;
    std::optional<LevelPlacement> destroyer;
    std::vector<LevelHiringSpot> hiringSpots;
    /// From the player to the main camera.
    glm::vec3 cameraOffset{0, 20, -14};
    /// The level's tasks; none: the level has no task list.
    std::optional<SOLevelTasks> tasks;
    /// The guide arrow's four targets; none: the level has no guide arrow.
    std::optional<LevelGuide> guide;
    /// Present in bonus levels only, which have no vehicle pads, magnet machine or upgrades pad.
    std::optional<LevelBonus> bonus;

    // Bounds on what a file may hold; a file beyond them is refused, never half read.
    static constexpr size_t kMinCars = 1;
    static constexpr size_t kMaxCars = 1000;
    static constexpr size_t kMaxWalls = 256;
    static constexpr size_t kMaxFileBytes = size_t{8} << 20;
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxTasks = 8;

    /// The layout, or nothing with `error` set to "<file name>: <what is wrong>".
    static std::optional<LevelFile> Read(const std::filesystem::path& path, std::string& error);
    /// The same from text already in memory; `fileName` only names it in the error.
    static std::optional<LevelFile> Parse(const std::string& text, const std::string& fileName, std::string& error);
};

}  // namespace wl
