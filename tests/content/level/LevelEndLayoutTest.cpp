// The level file's way out of a level: the map zone and the bonus entrance, and every level scene
// of the rotation having a playable lot with its map zone.

#include "content/level/LevelFile.h"
#include "core/GameController.h"
#include "support/SmallLevelFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace wl {
namespace {

// The extra text is spliced in among the other keys, so a non-empty piece has to end with its own
// comma.
std::string Layout(const std::string& extra) { return test::SmallLevelFile("LevelT", extra); }

TEST(LevelEndLayout, TheMapZoneAndTheBonusEntranceAreReadWhereTheFileGivesThem) {
    std::string error;
    std::optional<LevelFile> level = LevelFile::Parse(
        Layout(
            R"("mapZone": {"center": [5, -15], "size": [6, 5]}, "bonusEntrance": {"center": [15, -15], "size": [4, 4]},)"),
        "LevelT.json", error);
    ASSERT_TRUE(level) << error;
    ASSERT_TRUE(level->mapZone && level->bonusEntrance);
    EXPECT_EQ(level->mapZone->center, glm::vec2(5, -15));
    EXPECT_EQ(level->bonusEntrance->size, glm::vec2(4, 4));

    // The same file without the two zones must still parse: the map zone is optional to the
    // parser.
    level = LevelFile::Parse(Layout(""), "LevelT.json", error);
    ASSERT_TRUE(level) << error;
    EXPECT_FALSE(level->mapZone) << "a staging lot may have no way out";
}

// Each case breaks one zone and compares the whole message, so a change of wording in the parser
// shows up here as well.
TEST(LevelEndLayout, AZoneOutsideTheLotIsAFaultNamingTheFileAndTheZone) {
    struct Case {
        const char* extra;
        const char* expected;
    };
    const Case cases[] = {
        {R"("mapZone": {"center": [50, 0], "size": [6, 5]},)",
         "LevelT.json: mapZone.center: (50, 0) lies outside the lot"},
        {R"("bonusEntrance": {"center": [0, -30], "size": [4, 4]},)",
         "LevelT.json: bonusEntrance.center: (0, -30) lies outside the lot"},
        {R"("mapZone": {"center": [0, 0]},)", "LevelT.json: mapZone: missing \"size\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelFile::Parse(Layout(c.extra), "LevelT.json", error)) << c.extra;
        EXPECT_EQ(error, c.expected);
    }
}

// The parser accepts a level without a map zone, so this test is what holds the shipped rotation
// to having one. A name added to levelNames needs a level file of the same name.
TEST(LevelEndLayout, EveryLevelSceneOfTheRotationHasALotAndAWayOut) {
    for (const std::string& name : GameController::levelNames) {
        std::string error;
        const std::optional<LevelFile> level =
            LevelFile::Read(std::filesystem::path(WRECKLOT_ASSETS_DIR) / "levels" / (name + ".json"), error);
        ASSERT_TRUE(level) << error;
        // The scene name inside the file must match the file's own name; a copied file with its
        // old name left in fails here.
        EXPECT_EQ(level->scene, name);
        EXPECT_TRUE(level->mapZone) << name;
        // The parser already refuses a list without cars, so this repeats that rule for the
        // shipped files.
        EXPECT_FALSE(level->cars.empty()) << name;
    }
}

}  // namespace
}  // namespace wl
