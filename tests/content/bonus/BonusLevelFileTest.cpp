/*
 * Checks how a level file's "bonus" part is read. One small valid layout serves as the base: it is
 * parsed as it stands to see the values and defaults, then with one piece of its text swapped at a
 * time to see that Parse returns nothing and names the file and the place of the fault. The last
 * test reads the shipped bonus files from disk and checks their scene names and kinds.
 */
#include "content/bonus/BonusScene.h"
#include "content/level/LevelFile.h"
#include "content/level/LevelScene.h"

#include <gtest/gtest.h>

#include <string>

namespace wl {
namespace {

// The lot is 40 by 40 around the origin, so positions are valid from -20 to 20 on both axes. The
// usual vehicle pads and the magnet machine are left out on purpose, and so are "stationLevels"
// and "destroyer", whose absence the first test checks.
const std::string kBonus = R"({
  "scene": "BonusT",
  "ground": {"center": [0, 0], "size": [100, 100]},
  "lot": {"center": [0, 0], "size": [40, 40]},
  "playerStart": [0, 0, -15],
  "bonus": {
    "kind": "forklift",
    "station": [-5, -15],
    "smasher": {"position": [10, 15], "heading": 180, "zone": {"center": [10, 10], "size": [6, 4]}},
    "workers": [[-8, -8]],
    "unlockPads": [{"position": [12, -15], "cost": 40}],
    "arrows": [[-5, -15]]
  },
  "cars": [{"position": [0, 0], "type": "Sport", "color": 1}]
})";

// Swaps the first match only, so a pattern must be long enough to hit the intended place. A
// pattern that is not found fails the test instead of quietly parsing the unchanged text.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(BonusLevelFile, ABonusLevelNeedsNoPadsNorMagnetMachine) {
    std::string error;
    const std::optional<LevelFile> level = LevelFile::Parse(kBonus, "BonusT.json", error);
    ASSERT_TRUE(level) << error;
    // An assertion, because each check below reads through this optional.
    ASSERT_TRUE(level->bonus);
    EXPECT_EQ(level->bonus->kind, LevelBonus::Kind::ForkLift);
    EXPECT_EQ(level->bonus->workers.size(), 1u);
    EXPECT_FLOAT_EQ(level->bonus->unlockPads[0].cost, 40.0f);
    EXPECT_EQ(level->bonus->stationLevels, (std::vector<int>{0, 5, 11, 16})) << "the default stages";
    EXPECT_FALSE(level->bonus->destroyer);
}

TEST(BonusLevelFile, FaultsNameTheFileAndThePlace) {
    struct Case {
        std::string from;
        std::string to;
        std::string fault;
    };
    // Each row breaks a single rule, so that no other fault can be reported first. The nine
    // workers all stand at (1, 1), inside the lot, which leaves only their number wrong, and -80
    // and -45 fall below the lot's edge at -20. Turning the kind into "bulldozer" is enough for a
    // fault, because that kind asks for a "pit" and the base has only a "smasher".
    const Case cases[] = {
        {R"("kind": "forklift")", R"("kind": "tractor")",
         "BonusT.json: bonus.kind: expected \"forklift\" or \"bulldozer\""},
        {R"("smasher": {"position": [10, 15], "heading": 180, "zone": {"center": [10, 10], "size": [6, 4]}},)", "",
         "BonusT.json: bonus: a forklift run needs a \"smasher\""},
        {R"("kind": "forklift")", R"("kind": "bulldozer")", "BonusT.json: bonus: a bulldozer run needs a \"pit\""},
        {R"("workers": [[-8, -8]])", R"("workers": [[-8, -80]])",
         "BonusT.json: bonus.workers[0]: (-8, -80) lies outside the lot"},
        {R"("workers": [[-8, -8]])", R"("workers": [[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1]])",
         "BonusT.json: bonus.workers: expected at most 8 entries, found 9"},
        {R"("arrows")", R"("arrow")", "BonusT.json: bonus: unknown key \"arrow\""},
        {R"("station": [-5, -15])", R"("station": [-5, -45])",
         "BonusT.json: bonus.station: (-5, -45) lies outside the lot"},
        {R"("station": [-5, -15],)", R"("station": [-5, -15], "stationLevels": [0, 5, 11],)",
         "BonusT.json: bonus.stationLevels: expected an array of 4 steps"},
        {R"("cost": 40)", R"("cost": 0)", "BonusT.json: bonus.unlockPads[0].cost: expected a number from 1 to"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelFile::Parse(Replace(kBonus, c.from, c.to), "BonusT.json", error));
        // rfind with position 0 matches only at the start, so `fault` is a prefix of the message.
        // The cost row uses this to leave the upper limit open.
        EXPECT_EQ(error.rfind(c.fault, 0), 0u) << error;
    }
}

TEST(BonusLevelFile, TheShippedBonusFilesReadAndSayWhichKindTheyAre) {
    // In the order of kBonusSceneNames, which the loop uses to index this array, so a new bonus
    // scene needs its kind added here too.
    const LevelBonus::Kind kinds[] = {LevelBonus::Kind::ForkLift, LevelBonus::Kind::Bulldozer,
                                      LevelBonus::Kind::ForkLift};
    for (size_t i = 0; i < kBonusSceneNames.size(); ++i) {
        std::string error;
        const std::optional<LevelFile> level =
            LevelFile::Read(LevelFolder() / (std::string(kBonusSceneNames[i]) + ".json"), error);
        ASSERT_TRUE(level) << error;
        // The scene named inside the file must be the same as the file's own name.
        EXPECT_EQ(level->scene, kBonusSceneNames[i]);
        ASSERT_TRUE(level->bonus);
        EXPECT_EQ(level->bonus->kind, kinds[i]);
    }
}

}  // namespace
}  // namespace wl
