// The boot path of the real executable: a headless run boots, waits in "Boot", loads the stored
// level scene and leaves the preferences file behind.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace wl {
namespace {

namespace fs = std::filesystem;

// Each test works in a temporary folder named by process id and test name, such as
// wl-bootrun-4711-AStoredLastSceneOfSevenBootsIntoLevel03a. Tests running side by side thus do not
// share a prefs.json, while two runs inside one test do.
class BootRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp before data is set. TearDown still runs after a skip, which is why
        // it tests for an empty path before removing anything.
        if (!fs::exists(WRECKLOT_BINARY)) GTEST_SKIP() << "build the wrecklot target first";
        data = fs::temp_directory_path() / ("wl-bootrun-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an ended process with the same id would bring its stored preferences
        // into a run meant to start with none.
        fs::remove_all(data);
        fs::create_directories(data);
    }
    void TearDown() override {
        if (!data.empty()) fs::remove_all(data);
    }

    /// Runs the game and returns its standard output.
    std::string Run(const std::string& arguments, const std::string& prefix = "") {
        std::string command = prefix;
        command.append("'").append(WRECKLOT_BINARY).append("' --headless --data-dir '").append(data.string());
        // Standard error is dropped, so the returned text is standard output alone, with the
        // report in it.
        command.append("' --report - ").append(arguments).append(" 2>/dev/null");
        std::string output;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
            ::pclose(pipe);
        }
        return output;
    }
    nlohmann::json Prefs() const {
        std::ifstream in(data / "prefs.json");
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, a missing or broken file gives a discarded value. That value
        // is not an object, so the is_object checks stop the test.
        return nlohmann::json::parse(text.str(), nullptr, false);
    }
    nlohmann::json Report(const std::string& output) const {
        // The last match is taken, so text printed ahead of the report does not matter.
        const size_t start = output.rfind("{\"scene\"");
        return nlohmann::json::parse(start == std::string::npos ? std::string() : output.substr(start), nullptr, false);
    }

    fs::path data;
};

TEST_F(BootRunTest, AFirstLaunchWaitsInBootThenPlaysLevel01AndStoresTheCash) {
    const nlohmann::json before = Report(Run("--seconds 3.9"));
    EXPECT_EQ(before.value("scene", ""), "Boot") << "still booting before 4 s";
    const nlohmann::json report = Report(Run("--seconds 6"));
    EXPECT_EQ(report.value("scene", ""), "Level01");
    // The fallback -1 differs from the expected 0, so a report without the key fails too.
    EXPECT_EQ(report.value("lastScene", -1), 0);
    EXPECT_EQ(report.value("level", -1), 1);
    const nlohmann::json prefs = Prefs();
    ASSERT_TRUE(prefs.is_object());
    EXPECT_TRUE(prefs.contains("cash"));
}

TEST_F(BootRunTest, AStoredLastSceneOfSevenBootsIntoLevel03a) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(data / "prefs.json") << R"({"lastScene": 7, "cash": 250})";
    const nlohmann::json report = Report(Run("--seconds 6"));
    EXPECT_EQ(report.value("scene", ""), "Level03a");
    EXPECT_EQ(report.value("cash", -1), 250);
}

TEST_F(BootRunTest, TerminatingARunningGameSavesTheLotAsAFocusLoss) {
    // The signal comes once the level has read its save (its log says so), not after a fixed
    // wall time: a loaded machine or a sanitizer build may still be on the boot screen after one.
    const std::string log = (data / "run.log").string();
    // The shell starts the game in the background and polls its log up to 1200 times, 0.05 s
    // apart, so for about 60 s. It then sends TERM. Its own exit status is that of the final wait,
    // so the 0 expected below is the game's status.
    std::string command = "'";
    command.append(WRECKLOT_BINARY).append("' --headless --data-dir '").append(data.string());
    command.append("' >/dev/null 2>'").append(log).append("' & game=$!; for i in $(seq 1200); do ");
    command.append("grep -q LoadFromFile '").append(log).append("' && break; sleep 0.05; done; ");
    command.append("kill -TERM $game; wait $game");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const nlohmann::json prefs = Prefs();
    ASSERT_TRUE(prefs.is_object());
    ASSERT_TRUE(prefs.contains("Wrecklot.dat"));
    // The save sits in the preferences as a string holding JSON text, hence the search for a
    // fragment.
    EXPECT_NE(prefs["Wrecklot.dat"].get<std::string>().find(R"("lastLevel":1)"), std::string::npos);
}

TEST_F(BootRunTest, AnUnknownSceneOnTheCommandLineStopsWithAMessage) {
    std::string command = "'";
    command.append(WRECKLOT_BINARY).append("' --headless --seconds 1 --data-dir '").append(data.string());
    command.append("' --scene NoSuchScene >/dev/null 2>&1");
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace wl
