/*
 * Tests the level file parser against small layouts held in the code and against the shipped level
 * files. One good layout serves as the base: a case swaps one piece of its text, parses the result
 * and compares the fault message or the values read. Parse and Read return an empty optional on a
 * fault and put the message, led by the file's name, into the error string. Other tests hold the
 * shipped lots to rules the parser does not enforce, such as growing car counts and free unloading
 * zones.
 */
#include "content/level/LevelFile.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace wl {
namespace {

// The lot is 40 by 40 around the origin, so it spans -20 to 20 on both axes; the cases below place
// things outside by that measure. The text is also searched piece by piece, and some expected
// messages name its lines, so a change of spacing, order or line breaks here breaks cases further
// down.
const std::string kGood = R"({
  "scene": "LevelT",
  "ground": {"center": [0, 0], "size": [100, 100]},
  "lot": {"center": [0, 0], "size": [40, 40]},
  "playerStart": [-5, 0, -6],
  "vehiclePadArea": {"center": [-10, -10], "size": [6, 6]},
  "forkLiftPad": {"center": [-10, -10], "size": [3, 3]},
  "magnetMachine": {"position": [10, 15], "heading": 180, "zone": {"center": [10, 10], "size": [6, 4]}},
  "walls": [{"center": [0, 20], "size": [40, 1]}],
  "cars": [
    {"position": [0, 0], "type": "Sport", "color": 1},
    {"position": [3, 2], "heading": 90, "randomCarType": true, "randomColor": true}
  ]
})";

// Only the first match is replaced, so the piece must be long enough to pick out one place. A
// piece that is not found fails the test, since the case would otherwise parse the unchanged
// layout.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(LevelFile, ReadsEveryPartOfAGoodLayout) {
    std::string error;
    std::optional<LevelFile> level = LevelFile::Parse(kGood, "LevelT.json", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->scene, "LevelT");
    EXPECT_EQ(level->playerStart, glm::vec3(-5, 0, -6));
    ASSERT_EQ(level->cars.size(), 2u);
    EXPECT_EQ(level->cars[0].type, CarType::Sport);
    EXPECT_EQ(level->cars[0].color, 1);
    // The first car leaves out randomColor, so the flag must default to false.
    EXPECT_FALSE(level->cars[0].randomColor);
    EXPECT_TRUE(level->cars[1].randomCarType);
    EXPECT_FLOAT_EQ(level->cars[1].heading, 90);
    EXPECT_FLOAT_EQ(level->magnetMachine.zone.size.x, 6);
    ASSERT_EQ(level->walls.size(), 1u);
    // The wall in the layout gives no height; 2 is the default.
    EXPECT_FLOAT_EQ(level->walls[0].height, 2);
}

TEST(LevelFile, AFaultNamesTheFileAndThePlace) {
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        std::string expected;
    };
    // Each case makes one change, so the fault reported is the one under test. List places count
    // from 0: the second car is cars[1], and the second number of a size is size[1].
    const Case cases[] = {
        {"not JSON", "\"scene\": \"LevelT\",", "\"scene\": \"LevelT\"", "LevelT.json: not valid JSON"},
        {"missing key", "\"forkLiftPad\": {\"center\": [-10, -10], \"size\": [3, 3]},", "",
         "LevelT.json: top level: missing \"forkLiftPad\""},
        {"wrong kind", "\"playerStart\": [-5, 0, -6]", "\"playerStart\": [-5, 0]",
         "LevelT.json: playerStart: expected an array of 3 numbers"},
        {"colour out of range", "\"color\": 1", "\"color\": 9", "LevelT.json: cars[0].color: expected an integer from 0 to 7, found 9"},
        {"unknown type", "\"Sport\"", "\"Bus\"", "LevelT.json: cars[0].type: expected one of Standard"},
        {"misspelt key", "\"heading\": 90", "\"headng\": 90", "LevelT.json: cars[1]: unknown key \"headng\""},
        {"car outside the lot", "\"position\": [3, 2]", "\"position\": [30, 2]", "LevelT.json: cars[1].position: (30, 2) lies outside the lot"},
        {"start outside the lot", "[-5, 0, -6]", "[-5, 0, -66.99]", "LevelT.json: playerStart: (-5, 0, -66.99) lies outside the lot"},
        {"no cars", R"("cars": [
    {"position": [0, 0], "type": "Sport", "color": 1},
    {"position": [3, 2], "heading": 90, "randomCarType": true, "randomColor": true}
  ])",
         R"("cars": [])", "LevelT.json: cars: expected 1 to 1000 cars, found 0"},
        {"flat size", "\"size\": [6, 4]", "\"size\": [6, 0]", "LevelT.json: magnetMachine.zone.size[1]: expected a number from 0.1"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelFile::Parse(Replace(kGood, c.from, c.to), "LevelT.json", error)) << c.what;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The expected text may stop early, as with the list of car types after Standard.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
    }
}

// Joins the copies with commas and puts none before the first: three times a gives a,a,a, and a
// count of 0 gives an empty string.
std::string Repeated(const std::string& item, size_t count) {
    std::string list;
    for (size_t i = 0; i < count; ++i) list += (i ? "," : "") + item;
    return list;
}

// This must equal the cars part of the good layout to the character, line breaks and indents
// included, or Replace will not find it.
const std::string kCars = R"("cars": [
    {"position": [0, 0], "type": "Sport", "color": 1},
    {"position": [3, 2], "heading": 90, "randomCarType": true, "randomColor": true}
  ])";
const std::string kWalls = R"("walls": [{"center": [0, 20], "size": [40, 1]}])";
// Every repeated car stands at the same spot inside the lot. Overlapping cars are no fault, so the
// count alone decides those cases.
const std::string kCar = R"({"position": [1, 1], "type": "Van", "color": 2})";
const std::string kWall = R"({"center": [0, 20], "size": [40, 1]})";

TEST(LevelFile, AHostileFileIsRefusedWithItsPlaceNamed) {
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        std::string expected;
    };
    const Case cases[] = {
        // Once built, so deep a value crashed the message writer instead of stopping start-up cleanly.
        {"nested far too deep", "[-5, 0, -6]", std::string(100000, '[') + std::string(100000, ']'),
         "LevelT.json: not valid JSON: line 5, column "},
        {"a number beyond a double", "\"heading\": 180", "\"heading\": 1e400",
         "LevelT.json: not valid JSON: line 8, column 59: number overflow parsing '1e400'"},
        {"too many walls", kWalls, "\"walls\": [" + Repeated(kWall, LevelFile::kMaxWalls + 1) + "]",
         "LevelT.json: walls: expected 0 to 256 walls, found 257"},
        {"too many cars", kCars, "\"cars\": [" + Repeated(kCar, LevelFile::kMaxCars + 1) + "]",
         "LevelT.json: cars: expected 1 to 1000 cars, found 1001"},
        {"forklift pad outside the lot", "\"center\": [-10, -10], \"size\": [3, 3]", "\"center\": [-19, -10], \"size\": [3, 3]",
         "LevelT.json: forkLiftPad: the pad does not lie wholly inside the lot"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelFile::Parse(Replace(kGood, c.from, c.to), "LevelT.json", error)) << c.what;
        // Cutting the message to 200 characters keeps a failure readable, as the inputs here run
        // to 200,000 characters.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error.substr(0, 200);
    }
}

// Counterpart to the refusals above: the limits are inclusive, so 0.1, 256 walls and 1000 cars
// must pass where 0, 257 and 1001 do not.
TEST(LevelFile, TheBoundsThemselvesAreAccepted) {
    struct Case {
        const char* what;
        std::string from;
        std::string to;
    };
    const Case cases[] = {
        {"the smallest size", "\"size\": [6, 4]", "\"size\": [6, 0.1]"},
        {"as many walls as allowed", kWalls, "\"walls\": [" + Repeated(kWall, LevelFile::kMaxWalls) + "]"},
        {"as many cars as allowed", kCars, "\"cars\": [" + Repeated(kCar, LevelFile::kMaxCars) + "]"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(LevelFile::Parse(Replace(kGood, c.from, c.to), "LevelT.json", error)) << c.what << ": " << error;
    }
}

TEST(LevelFile, AFileIsReadWholeUpToItsBoundAndRefusedPastIt) {
    // The process id in the name keeps test processes running at the same time from writing over
    // each other's file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / fmt::format("wrecklot-bound-{}.json", ::getpid());
    // The three sizes are the plain layout, exactly the limit and one byte over. The padding is
    // the size less the layout's length, so the limit must not be smaller than the layout.
    for (const size_t size : {kGood.size(), LevelFile::kMaxFileBytes, LevelFile::kMaxFileBytes + 1}) {
        SCOPED_TRACE(size);
        // Trailing spaces are valid JSON, so only the size decides; the read goes in chunks.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << kGood << std::string(size - kGood.size(), ' ');
        std::string error;
        // Comparing both sides as booleans covers acceptance and refusal in one line: the first
        // two sizes must load, the third must not.
        EXPECT_EQ(LevelFile::Read(path, error).has_value(), size <= LevelFile::kMaxFileBytes) << error;
    }
    std::filesystem::remove(path);
}

TEST(LevelFile, AMissingFileIsAFaultThatNamesIt) {
    std::string error;
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "wrecklot-no-such-level.json";
    EXPECT_FALSE(LevelFile::Read(path, error));
    // The name is looked for anywhere in the message, so a folder in front of it does not matter.
    EXPECT_NE(error.find("wrecklot-no-such-level.json: cannot be opened"), std::string::npos) << error;
}

TEST(LevelFile, TheShippedLevel01HasAMixedLotAroundThePlayerStart) {
    std::string error;
    std::optional<LevelFile> level = LevelFile::Read(std::filesystem::path(WRECKLOT_ASSETS_DIR) / "levels/Level01.json", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->scene, "Level01");
    EXPECT_EQ(level->playerStart, glm::vec3(-5, 0, -66.99f));
    EXPECT_GE(level->cars.size(), 20u);
    // The rotation test below asks for at least 25 cars in each lot, so the two together leave
    // Level01 a range of 25 to 40.
    EXPECT_LE(level->cars.size(), 40u);
    std::set<CarType> types;
    std::set<int> colors;
    for (const LevelCar& car : level->cars) {
        types.insert(car.type);
        colors.insert(car.color);
        // Nothing lies in the machine's unloading zone or on the forklift pad.
        EXPECT_FALSE(level->magnetMachine.zone.Contains(car.position));
        EXPECT_FALSE(level->forkLiftPad.Contains(car.position));
    }
    // All seven types must turn up among the cars, so taking out the last car of one type fails
    // here. Colours are looser: four of the eight, numbered 0 to 7, are enough.
    EXPECT_EQ(types.size(), 7u);
    EXPECT_GE(colors.size(), 4u);
}

// Every scene of the rotation is a lot of its own, laid out around the places the rules fix:
// the player's start, the smasher's and destroyer's upgrade pads (which must lie in the lot),
// with more wrecks the later the scene comes, all three machines, a way out and a bonus gate,
// and hiring spots from the third scene on.
TEST(LevelFile, TheEightShippedLotsAreDistinctAndGrowThroughTheRotation) {
    // The order matters: each lot is compared with the one before it in this list.
    const std::vector<std::string> scenes{"Level01", "Level02b", "Level02", "Level04a", "Level03", "Level04", "Level02a", "Level03a"};
    const glm::vec2 smasherPad{-23.87f, -57.81f};
    const glm::vec2 destroyerPad{-21.7f, -81.3f};
    std::set<std::string> shapes;
    size_t previousCars = 0;
    for (size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(scenes[i]);
        std::string error;
        const std::optional<LevelFile> level =
            LevelFile::Read(std::filesystem::path(WRECKLOT_ASSETS_DIR) / "levels" / (scenes[i] + ".json"), error);
        ASSERT_TRUE(level) << error;
        EXPECT_EQ(level->playerStart, glm::vec3(-5, 0, -66.99f));
        EXPECT_TRUE(level->lot.Contains(smasherPad));
        EXPECT_TRUE(level->lot.Contains(destroyerPad));
        EXPECT_TRUE(level->smasher && level->destroyer && level->upgradesPad && level->mapZone && level->bonusEntrance);
        EXPECT_TRUE(level->guide && level->tasks);
        EXPECT_GE(level->cars.size(), 25u);
        EXPECT_LE(level->cars.size(), 120u);
        // The growth is strict, so an equal count fails. Starting from at least 25, the eighth lot
        // needs at least 32 cars, and none may go above 120. Adding cars to one lot can therefore
        // force more into the lots after it.
        EXPECT_GT(level->cars.size(), previousCars) << "the lots grow through the rotation";
        previousCars = level->cars.size();
        // The index counts from 0, so the check begins with Level02, the third scene. The first
        // two lots are not held to any number of hiring spots.
        if (i >= 2) {
            EXPECT_GE(level->hiringSpots.size(), 1u);
            EXPECT_LE(level->hiringSpots.size(), 2u);
        }
        for (const LevelCar& car : level->cars) {
            EXPECT_FALSE(level->magnetMachine.zone.Contains(car.position));
            EXPECT_FALSE(level->forkLiftPad.Contains(car.position));
        }
        // The lot's size, its walls and the magnet machine's place make its shape.
        std::string shape = fmt::format("{} {} {} {} {}", level->lot.size.x, level->lot.size.y, level->walls.size(),
                                        level->magnetMachine.position.x, level->magnetMachine.position.y);
        // Inserting into the set fails when the text is already there. Two lots alike in these
        // five numbers count as the same shape even if their cars differ.
        EXPECT_TRUE(shapes.insert(shape).second) << "the same shape as another lot: " << shape;
    }
}

TEST(LevelFile, TheSmasherTheDestroyerAndTheHiringSpotsAreOptionalAndCheckedWhenGiven) {
    std::string error;
    const std::optional<LevelFile> plain = LevelFile::Parse(kGood, "LevelT.json", error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->smasher || plain->destroyer);
    EXPECT_TRUE(plain->hiringSpots.empty());

    // The new parts go in front of the walls key, which the replacement text repeats at its end so
    // that the list after it keeps its name.
    const std::string withMore = Replace(kGood, "\"walls\":", R"("smasher": {"position": [-15, 5], "heading": 90},
  "destroyer": {"position": [5, -15]},
  "hiringSpots": [{"position": [8, -8], "area": {"center": [0, 0], "size": [30, 30]}, "workerCountMax": 3, "fromLevel": 3}],
  "walls":)");
    const std::optional<LevelFile> level = LevelFile::Parse(withMore, "LevelT.json", error);
    ASSERT_TRUE(level) << error;
    ASSERT_TRUE(level->smasher && level->destroyer);
    EXPECT_EQ(level->smasher->position, glm::vec2(-15, 5));
    EXPECT_FLOAT_EQ(level->smasher->heading, 90);
    // The destroyer is given without a heading, which then defaults to 0.
    EXPECT_FLOAT_EQ(level->destroyer->heading, 0);
    ASSERT_EQ(level->hiringSpots.size(), 1u);
    EXPECT_EQ(level->hiringSpots[0].workerCountMax, 3);
    EXPECT_EQ(level->hiringSpots[0].fromLevel, 3);
    EXPECT_EQ(level->hiringSpots[0].area.size, glm::vec2(30, 30));

    struct Case {
        const char* what;
        std::string from;
        std::string to;
        std::string expected;
    };
    // These cases start from the extended layout. The misspelt key is searched with its closing
    // brace, which picks out the smasher's heading; the second car's is followed by a comma.
    const Case cases[] = {
        {"smasher outside the lot", "[-15, 5]", "[-45, 5]", "LevelT.json: smasher.position: (-45, 5) lies outside the lot"},
        {"too many workers", "\"workerCountMax\": 3", "\"workerCountMax\": 30",
         "LevelT.json: hiringSpots[0].workerCountMax: expected an integer from 0 to 20, found 30"},
        {"spot without its area", ", \"area\": {\"center\": [0, 0], \"size\": [30, 30]}", "",
         "LevelT.json: hiringSpots[0]: missing \"area\""},
        {"misspelt key", "\"heading\": 90}", "\"heding\": 90}", "LevelT.json: smasher: unknown key \"heding\""},
        {"spot from level 0", "\"fromLevel\": 3", "\"fromLevel\": 0",
         "LevelT.json: hiringSpots[0].fromLevel: expected an integer from 1 to 1000, found 0"},
    };
    for (const Case& c : cases) {
        // The error string is shared by all cases. Their expected messages differ, so a message
        // left over from the case before would fail the next line.
        EXPECT_FALSE(LevelFile::Parse(Replace(withMore, c.from, c.to), "LevelT.json", error)) << c.what;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

// This takes the place of the walls line, so it repeats that line first and ends with a comma, as
// the cars follow it. The first task has no name and the second has one, which covers both ways of
// naming.
const std::string kTasks = R"("walls": [{"center": [0, 20], "size": [40, 1]}],
  "tasks": [{"description": "Clear {0}%", "cashReward": 100, "idTarget": -1, "goalTargetValue": 50},
            {"name": "Blue", "description": "Crush {0}", "cashReward": 50, "idTarget": 1, "colorVehicle": 0, "goalTargetValue": 5}],
  "guide": {"vehicle": [-10, -10], "junkarea": [0, 0], "dispatch": [10, 10], "upgrade": [5, 5]},)";

TEST(LevelFile, TasksAndGuideTargetsAreReadAndCheckedLikeTheRest) {
    const std::string good = Replace(kGood, R"("walls": [{"center": [0, 20], "size": [40, 1]}],)", kTasks);
    std::string error;
    std::optional<LevelFile> level = LevelFile::Parse(good, "LevelT.json", error);
    ASSERT_TRUE(level) << error;
    ASSERT_TRUE(level->tasks);
    ASSERT_EQ(level->tasks->taskItems.size(), 2u);
    EXPECT_EQ(level->tasks->taskItems[0].name, "Task0") << "an unnamed task is named by its place";
    EXPECT_EQ(level->tasks->taskItems[1].idTarget, 1);
    EXPECT_EQ(level->tasks->taskItems[1].goalTargetValue, 5);
    ASSERT_TRUE(level->guide);
    EXPECT_EQ(level->guide->dispatch, glm::vec2(10, 10));
    // A layout without the key leaves the optional empty, which differs from an empty list.
    EXPECT_FALSE(LevelFile::Parse(kGood, "LevelT.json", error)->tasks) << "no list: no tasks";

    // Each pair is the text to find and its broken form. The first raises the goal of the
    // percentage task from 50 to 150, and the third uses colour 8, one past the last.
    const std::pair<std::string, std::string> faults[] = {
        {R"("idTarget": -1, "goalTargetValue": 50)", R"("idTarget": -1, "goalTargetValue": 150)"},
        {R"("idTarget": 1)", R"("idTarget": 4)"},
        {R"("colorVehicle": 0)", R"("colorVehicle": 8)"},
        {R"("cashReward": 50)", R"("cashReward": "lots")"},
        {R"("upgrade": [5, 5])", R"("upgrade": [5])"},
        {R"("upgrade": [5, 5])", R"("upgrade": [5, 5], "dispatchMachine": "Crusher")"},
    };
    // This runs in step with the faults above: entry i is the place that fault i must name, so a
    // new fault needs its place at the same position.
    const char* places[] = {"tasks[0].goalTargetValue", "tasks[1].idTarget", "tasks[1].colorVehicle", "tasks[1].cashReward",
                            "guide.upgrade", "guide.dispatchMachine"};
    for (size_t i = 0; i < std::size(faults); ++i) {
        EXPECT_FALSE(LevelFile::Parse(Replace(good, faults[i].first, faults[i].second), "LevelT.json", error));
        // Only the file and the place are compared; the wording after them is free to change.
        EXPECT_EQ(error.rfind(std::string("LevelT.json: ") + places[i], 0), 0u) << error;
    }
}

// The parser lets a level go without tasks or guide, so their presence in the first level is
// checked here.
TEST(LevelFile, TheShippedLevel01HasTwoToFourTasksAndItsGuideTargets) {
    std::string error;
    std::optional<LevelFile> level = LevelFile::Read(std::filesystem::path(WRECKLOT_ASSETS_DIR) / "levels/Level01.json", error);
    ASSERT_TRUE(level) << error;
    ASSERT_TRUE(level->tasks);
    EXPECT_GE(level->tasks->taskItems.size(), 2u);
    EXPECT_LE(level->tasks->taskItems.size(), 4u);
    ASSERT_TRUE(level->guide);
    EXPECT_TRUE(level->lot.Contains(level->guide->junkarea));
    EXPECT_EQ(level->guide->dispatchMachine, EventsManager::TriggerMachineType::Iman) << "the level's one machine";
}

}  // namespace
}  // namespace wl
