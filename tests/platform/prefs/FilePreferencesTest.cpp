#include "platform/prefs/FilePreferences.h"
#include "support/WorldFixture.h"

#include <fstream>
#include <sstream>

namespace wl {
namespace {

namespace fs = std::filesystem;
using test::WorldFixture;

class FilePreferencesTest : public WorldFixture {
protected:
    FilePreferencesTest() {
        folder = fs::temp_directory_path() / ("wrecklot-prefs-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    ~FilePreferencesTest() override { fs::remove_all(folder); }

    fs::path Main() const { return folder / "prefs.json"; }
    fs::path Backup() const { return folder / "prefs.json.bak"; }
    void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::string Read(const fs::path& path) {
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().find(".broken-") != std::string::npos) found.push_back(entry.path());
        }
        return found;
    }

    fs::path folder;
};

TEST_F(FilePreferencesTest, ValuesSurviveAReopen) {
    {
        FilePreferences prefs(folder);
        prefs.SetInt("cash", 1234);
        prefs.SetString("Wrecklot.dat", "{\"lastLevel\":3}");
        EXPECT_TRUE(prefs.dirty());
        prefs.Flush();
        EXPECT_FALSE(prefs.dirty());
    }
    FilePreferences again(folder);
    EXPECT_EQ(again.GetInt("cash"), 1234);
    EXPECT_EQ(again.GetString("Wrecklot.dat"), "{\"lastLevel\":3}");
    EXPECT_EQ(again.GetInt("level", 7), 7);
    EXPECT_EQ(again.GetInt("Wrecklot.dat", -1), -1) << "a string read as an integer gives the default";
    EXPECT_FALSE(again.HasKey("level"));
}

TEST_F(FilePreferencesTest, TheWorldFlushesAtTheEndOfADirtyFrameAndOnFocusLoss) {
    WorldSettings settings;
    settings.preferences = std::make_unique<FilePreferences>(folder);
    ResetWorld(std::move(settings));
    world().preferences().SetInt("cash", 5);
    EXPECT_FALSE(fs::exists(Main()));
    RunFrames(1);
    EXPECT_NE(Read(Main()).find("\"cash\": 5"), std::string::npos);
    world().preferences().SetInt("cash", 6);
    world().SetFocus(false);
    EXPECT_NE(Read(Main()).find("\"cash\": 6"), std::string::npos);
    EXPECT_NE(Read(Backup()).find("\"cash\": 5"), std::string::npos) << "the last good file is kept";
}

TEST_F(FilePreferencesTest, ACorruptFileIsMovedAsideAndTheBackupTakesOver) {
    Write(Main(), "{\"cash\": 9");  // cut short, as by a crash mid-write on a careless writer
    Write(Backup(), "{\"cash\": 8, \"level\": 2}");
    FilePreferences prefs(folder);
    EXPECT_EQ(prefs.GetInt("cash"), 8);
    EXPECT_EQ(prefs.GetInt("level"), 2);
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_EQ(Read(Aside()[0]), "{\"cash\": 9") << "moved, never deleted or rewritten";
    EXPECT_TRUE(Logged("moved aside", LogLevel::Error));
    prefs.Flush();
    EXPECT_EQ(FilePreferences(folder).GetInt("cash"), 8);
}

TEST_F(FilePreferencesTest, WithNoGoodCopyItStartsFromDefaultsAndKeepsBothBadFiles) {
    Write(Main(), "[1, 2, 3]");
    Write(Backup(), "not json");
    FilePreferences prefs(folder);
    EXPECT_FALSE(prefs.HasKey("cash"));
    EXPECT_EQ(Aside().size(), 2u);
}

TEST_F(FilePreferencesTest, MembersOfOtherTypesAreKeptWhenTheFileIsWrittenAgain) {
    Write(Main(), "{\"cash\": 3, \"volume\": 0.5, \"huge\": 99999999999}");
    FilePreferences prefs(folder);
    EXPECT_EQ(prefs.GetInt("huge", -1), -1) << "beyond 32 bits is not an integer of ours";
    prefs.SetInt("cash", 4);
    prefs.Flush();
    const std::string text = Read(Main());
    EXPECT_NE(text.find("\"volume\": 0.5"), std::string::npos);
    EXPECT_NE(text.find("99999999999"), std::string::npos);
    EXPECT_NE(text.find("\"cash\": 4"), std::string::npos);
}

}  // namespace
}  // namespace wl
