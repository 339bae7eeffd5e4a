/*
 * Checks FileManager against a real folder on disk: texts go through the preferences store under
 * their file name, while deletion works on plain files of the folder. Each test calls UseFolder
 * first, which rebuilds the world on an emptied folder of its own, and TearDown removes it.
 */
#include "core/FileManager.h"

#include "platform/prefs/FilePreferences.h"
#include "support/WorldFixture.h"

#include <filesystem>
#include <fstream>

namespace wl {
namespace {

using test::WorldFixture;

class FileManagerTest : public WorldFixture {
protected:
    void UseFolder() {
        // The process id keeps test processes running at the same time apart; the next line clears
        // leftovers of an earlier process with that id.
        folder = std::filesystem::temp_directory_path() / ("wl-filemanager-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        ResetWorld(WorldSettings{.preferences = std::make_unique<FilePreferences>(folder)});
    }
    void TearDown() override {
        WorldFixture::TearDown();
        // The path stays empty when UseFolder was not called.
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(FileManagerTest, TextsLiveInThePreferencesStoreUnderTheirName) {
    UseFolder();
    EXPECT_TRUE(FileManager::WriteToFile("Wrecklot.dat", R"({"lastLevel":2})"));
    EXPECT_EQ(world().preferences().GetString("Wrecklot.dat"), R"({"lastLevel":2})");
    std::string text = "stale";
    EXPECT_TRUE(FileManager::LoadFromFile("Wrecklot.dat", text));
    EXPECT_EQ(text, R"({"lastLevel":2})");
    // A missing name still counts as success and overwrites the stale text with an empty one.
    EXPECT_TRUE(FileManager::LoadFromFile("Missing.dat", text));
    EXPECT_EQ(text, "");
    const std::string path = (folder / "Wrecklot.dat").string();
    EXPECT_TRUE(Logged("[FILE] WriteToFile " + path));
    EXPECT_TRUE(Logged("[FILE] LoadFromFile " + path));
}

TEST_F(FileManagerTest, DeleteFileRemovesAPlainFileOfTheDataFolder) {
    UseFolder();
    std::ofstream(folder / "old.dat") << "x";
    FileManager::DeleteFile("old.dat");
    EXPECT_FALSE(std::filesystem::exists(folder / "old.dat"));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(FileManagerTest, DeleteFileRefusesNamesThatReachOutsideTheDataFolder) {
    UseFolder();
    const std::filesystem::path outside = folder.parent_path() / ("wl-outside-" + std::to_string(::getpid()));
    std::ofstream(outside) << "keep me";
    // A step up, an absolute path, the parent itself and an empty name; each must log one error,
    // hence the 4 below.
    for (const std::string& name : {"../" + outside.filename().string(), outside.string(), std::string(".."), std::string()}) {
        FileManager::DeleteFile(name);
    }
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_EQ(ErrorCount(), 4);
    EXPECT_TRUE(Logged("Failed to delete ../", LogLevel::Error));
    std::filesystem::remove(outside);
}

}  // namespace
}  // namespace wl
