/*
 * Compares levels taken from a shelf that was read ahead with what LevelFile::Read gives, using
 * files written to a temporary folder for each test. Overwriting a file after ReadAhead tells the
 * sources apart: a good level can then only come from the shelf, and a "not valid JSON" error only
 * from the disk. Each listing of a path is good for one Take, and later ones read the file again.
 */
#include "content/level/LevelShelf.h"
#include "support/SmallLevelFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace wl {
namespace {

// Holds two cars, so a level that lost its contents shows up by its count.
const std::string kLevel = test::SmallLevelFile(
    "LevelS", {}, R"([{"position": [0, 0], "type": "Sport", "color": 1}, {"position": [3, 2], "type": "Van", "color": 2}])");

class LevelShelfTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side from overwriting or removing
        // each other's files.
        folder_ = std::filesystem::temp_directory_path() / ("wrecklot-shelf-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        Write("good.json", kLevel);
        Write("broken.json", R"({"scene": "LevelS", "cars": [)");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // Replaces any earlier text; the temporary stream closes with the statement, so the file
        // is complete on return.
        std::ofstream(folder_ / name) << text;
        return folder_ / name;
    }
    std::filesystem::path folder_;
};

TEST_F(LevelShelfTest, GivesWhatReadingTheFileGivesGoodOrBroken) {
    LevelShelf shelf = LevelShelf::ReadAhead({folder_ / "good.json", folder_ / "broken.json", folder_ / "missing.json"});
    for (const char* name : {"good.json", "broken.json", "missing.json"}) {
        std::string direct, shelved;
        const std::optional<LevelFile> read = LevelFile::Read(folder_ / name, direct);
        const std::optional<LevelFile> taken = shelf.Take(folder_ / name, shelved);
        ASSERT_EQ(read.has_value(), taken.has_value()) << name;
        // A shelved failure must carry the same error text as a direct one.
        EXPECT_EQ(direct, shelved) << name;
        if (read) {
            EXPECT_EQ(taken->scene, read->scene);
            ASSERT_EQ(taken->cars.size(), read->cars.size());
            EXPECT_EQ(taken->cars[1].type, read->cars[1].type);
        }
    }
}

TEST_F(LevelShelfTest, AShelvedFileIsGivenOnceThenReadAfresh) {
    LevelShelf shelf = LevelShelf::ReadAhead({folder_ / "good.json"});
    Write("good.json", "not a level");  // the shelf holds the reading from before
    std::string error;
    EXPECT_TRUE(shelf.Take(folder_ / "good.json", error).has_value()) << error;
    EXPECT_FALSE(shelf.Take(folder_ / "good.json", error).has_value());
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    // A file that was never shelved is read when asked for.
    Write("later.json", kLevel);
    EXPECT_TRUE(shelf.Take(folder_ / "later.json", error).has_value()) << error;
    // A null shelf is allowed and means reading the file directly.
    EXPECT_TRUE(LevelShelf::Read(nullptr, folder_ / "later.json", error).has_value()) << error;
}

TEST_F(LevelShelfTest, AFileListedTwiceIsReadOnceAndGivenWholeTwice) {
    LevelShelf shelf = LevelShelf::ReadAhead({folder_ / "good.json", folder_ / "broken.json", folder_ / "good.json"});
    Write("good.json", "not a level");
    for (int take = 0; take < 2; ++take) {
        std::string error;
        const std::optional<LevelFile> level = shelf.Take(folder_ / "good.json", error);
        ASSERT_TRUE(level.has_value()) << "take " << take << ": " << error;
        EXPECT_EQ(level->scene, "LevelS");
        // If the first take moved the cars out of a shared reading, the second would find none.
        EXPECT_EQ(level->cars.size(), 2u) << "take " << take;
    }
    std::string error;
    EXPECT_FALSE(shelf.Take(folder_ / "good.json", error).has_value());
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    EXPECT_FALSE(shelf.Take(folder_ / "broken.json", error).has_value());
}

}  // namespace
}  // namespace wl
