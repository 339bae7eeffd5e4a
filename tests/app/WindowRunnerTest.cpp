// The window build, run as a program: under Xvfb it opens the staging scene, renders it and saves
// a screenshot whose pixels are checked. Skipped where there is no xvfb-run or no front end.

#include <gtest/gtest.h>

#if WRECKLOT_HAS_FRONTEND
#include <stb/stb_image.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Looks for the program in the PATH directories in turn. An unset PATH is read as empty and gives
// false; empty entries, which a shell would take as the current directory, are passed over. Only
// existence is tested, not whether the file can be run.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::error_code error;
        // The error_code form keeps a directory that cannot be examined from throwing; it counts
        // as not found.
        if (!dir.empty() && fs::exists(fs::path(dir) / program, error)) return true;
    }
    return false;
}

class WindowRunnerRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("wrecklot-window-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code error;
        // With an error code, a failed removal is ignored instead of throwing out of the teardown.
        fs::remove_all(dir_, error);
    }

    /// Runs the game under Xvfb with `arguments`; the exit status, with its output in output.txt.
    int RunWindowed(const std::string& arguments) {
        // Window tests run side by side: each starts its search for a free display elsewhere.
        const std::string command = "xvfb-run -a -n " + std::to_string(100 + ::getpid() % 800) +
                                    " -s '-screen 0 1024x1280x24' '" + std::string(WRECKLOT_BINARY) +
                                    "' --data-dir '" + (dir_ / "data").string() + "' " + arguments + " > '" +
                                    (dir_ / "output.txt").string() + "' 2>&1";
        // system returns a wait status, not an exit code: a normal exit with 3 is unpacked to 3,
        // and an end by signal gives -1, which no exit code can equal.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A missing output file gives an empty string, so failure messages can call this even when the
    // command never started.
    std::string Output() const {
        std::ifstream in(dir_ / "output.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
};

#if WRECKLOT_HAS_FRONTEND

struct Rgb {
    int r, g, b;
};

// Owns the decoded pixels from the load to the destructor. A failed load leaves a null pointer, so
// ok() must be tested before At; freeing null does nothing.
class Image {
public:
    // The last argument forces three bytes a pixel, even for a PNG with alpha, and At's stride
    // relies on it. channels_ receives the file's own count.
    explicit Image(const fs::path& path) { pixels_ = stbi_load(path.c_str(), &width_, &height_, &channels_, 3); }
    ~Image() { stbi_image_free(pixels_); }
    bool ok() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Rows run from the top without padding: at width 540, pixel (60, 80) starts at byte (80 * 540
    // + 60) * 3 = 129780. Coordinates are not range-checked, so the tests assert the picture's
    // size first.
    Rgb At(int x, int y) const {
        const unsigned char* p =
            pixels_ + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
        return {p[0], p[1], p[2]};
    }

private:
    unsigned char* pixels_ = nullptr;
    int width_ = 0, height_ = 0, channels_ = 0;
};

// The limit is inclusive and applies to each channel alone: an expected red of 135 with tolerance
// 4 accepts 131 to 139.
testing::AssertionResult Near(const char* where, Rgb actual, Rgb expected, int tolerance) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << where << " is (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << "), expected about (" << expected.r << ", " << expected.g << ", "
                                       << expected.b << ")";
}

TEST_F(WindowRunnerRun, StagingSceneScreenshotShowsSkyGroundBoxesAndLabels) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs xvfb)";
    const fs::path shot = dir_ / "shot.png";
    ASSERT_EQ(RunWindowed("--scene Staging --seconds 0.5 --window 540x960 --screenshot '" + shot.string() + "'"), 0)
        << Output();
    const Image image(shot);
    ASSERT_TRUE(image.ok()) << "no readable PNG at " << shot << "\n" << Output();
    // The probes below are fixed pixels of a 540x960 picture, so another size must end the test
    // here.
    ASSERT_EQ(image.width(), 540);
    ASSERT_EQ(image.height(), 960);

    struct Probe {
        const char* what;
        int x, y;
        Rgb expected;
        int tolerance;
    };
    const Probe probes[] = {
        {"the sky", 20, 250, {135, 184, 224}, 4},       {"the ground", 270, 900, {152, 144, 124}, 14},
        {"the red box", 90, 500, {173, 41, 31}, 20},    {"the yellow box", 450, 540, {194, 164, 31}, 20},
        {"the title plate", 60, 80, {237, 115, 26}, 6}, {"the price tag over the blue box", 228, 381, {38, 42, 58}, 10},
    };
    for (const Probe& p : probes) EXPECT_TRUE(Near(p.what, image.At(p.x, p.y), p.expected, p.tolerance));

    // The title's white letters on the plate: enough of them, and none outside it.
    int onPlate = 0, elsewhere = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgb c = image.At(x, y);
            // White means at least 235 in all three channels. The plate's bounds are exclusive, so
            // it covers x 51 to 489 and y 66 to 154; rows from 300 down are not searched.
            if (c.r < 235 || c.g < 235 || c.b < 235) continue;
            (x > 50 && x < 490 && y > 65 && y < 155 ? onPlate : elsewhere) += 1;
        }
    }
    EXPECT_GT(onPlate, 1500) << "the title text is missing";
    EXPECT_EQ(elsewhere, 0) << "white pixels outside the title plate";
}

// The biggest lot in the window: the boot, then the level with its HUD over the lot.
TEST_F(WindowRunnerRun, TheBiggestLevelShowsItsLotAndTheHud) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs xvfb)";
    const fs::path shot = dir_ / "level.png";
    ASSERT_EQ(RunWindowed("--scene Level03a --seconds 6 --window 540x960 --screenshot '" + shot.string() + "'"), 0)
        << Output();
    const Image image(shot);
    ASSERT_TRUE(image.ok()) << "no readable PNG at " << shot << "\n" << Output();
    ASSERT_EQ(image.width(), 540);
    ASSERT_EQ(image.height(), 960);
    // The HUD's coin, top left, is gold (its rim, beside the dollar sign).
    const Rgb coin = image.At(24, 40);
    EXPECT_TRUE(coin.r > 140 && coin.g > 110 && coin.b < 80) << "the coin is (" << coin.r << ", " << coin.g << ", " << coin.b << ")";
    // The lot's gravel fills a good part of the screen around the wrecks.
    int gravel = 0;
    // Every fourth pixel both ways gives 135 * 240 = 32400 samples, and more than a fifth of them,
    // 6480, must be gravel.
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            // Only the yes or no of Near is used, so the label is empty. Red 90 to 126, green 81
            // to 117 and blue 66 to 102 count.
            if (Near("", image.At(x, y), {108, 99, 84}, 18)) ++gravel;
        }
    }
    EXPECT_GT(gravel, (image.width() / 4) * (image.height() / 4) / 5) << "the lot's ground hardly shows";
}

// A headless run replayed in a window of another size: the game plays on the recorded screen
// (its layout and the autopilot's taps follow the screen size), which the window shows scaled.
TEST_F(WindowRunnerRun, AHeadlessRecordingReplaysInASmallerWindowShownToScale) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs xvfb)";
    const fs::path recording = dir_ / "run.wlrun";
    const std::string record = "'" + std::string(WRECKLOT_BINARY) + "' --headless --autoplay --levels 1 --seed 3 --seconds 2 --data-dir '" +
                               (dir_ / "recorded").string() + "' --record '" + recording.string() + "' > '" +
                               (dir_ / "output.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(record.c_str()), 0) << Output();
    const fs::path shot = dir_ / "replay.png";
    const fs::path report = dir_ / "report.json";
    // The screenshot ends the replay after its first second, past the first checksum it holds.
    ASSERT_EQ(RunWindowed("--window 270x480 --replay '" + recording.string() + "' --screenshot '" + shot.string() +
                          "' --report '" + report.string() + "'"),
              0)
        << Output();
    std::ifstream in(report);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find("\"exit\":\"time\""), std::string::npos) << text << Output();
    EXPECT_EQ(Output().find("leaves its recording"), std::string::npos) << Output();
    const Image image(shot);
    ASSERT_TRUE(image.ok()) << "no readable PNG at " << shot << "\n" << Output();
    ASSERT_EQ(image.width(), 270);
    // The splash's orange title spans the top of the screen, as on a phone of any size.
    int title = 0;
    for (int y = image.height() * 16 / 100; y < image.height() * 25 / 100; ++y) {
        for (int x = image.width() * 7 / 100; x < image.width() * 93 / 100; ++x) {
            const Rgb c = image.At(x, y);
            if (c.r > 200 && c.g > 100 && c.g < 180 && c.b < 80) ++title;
        }
    }
    EXPECT_GT(title, 1000) << "the title is not where the recorded screen has it";
}

TEST_F(WindowRunnerRun, TerminationEndsTheGameCleanlyWithItsReport) {
    if (!OnPath("xvfb-run") || !OnPath("timeout")) GTEST_SKIP() << "xvfb-run or timeout is not installed";
    const fs::path report = dir_ / "report.json";
    // timeout sends SIGTERM after 2 s and passes the game's own exit status on.
    const std::string command = "xvfb-run -a -s '-screen 0 1024x1280x24' timeout --preserve-status -s TERM 2 '" +
                                std::string(WRECKLOT_BINARY) + "' --data-dir '" + (dir_ / "data").string() +
                                "' --scene Staging --report '" + report.string() + "' > '" +
                                (dir_ / "output.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // Without --preserve-status, timeout would return 124 after sending the signal and hide the
    // game's own status.
    EXPECT_EQ(WEXITSTATUS(status), 0) << Output();
    std::ifstream in(report);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // This is a plain text match with no space around the colon, so other JSON spacing would fail
    // it too.
    EXPECT_NE(text.find("\"exit\":\"signal\""), std::string::npos) << text << Output();
}

#endif

// message is a piece that the output must contain, not the whole text.
struct BadArguments {
    const char* arguments;
    const char* message;
};

class WindowRunnerOptions : public WindowRunnerRun, public ::testing::WithParamInterface<BadArguments> {};

// The program runs headless here, so these cases need no virtual display and stand outside the
// front-end guard. A refusal takes both a nonzero exit status and the expected message.
TEST_P(WindowRunnerOptions, RefusesBadWindowArgumentsWithAMessage) {
    const std::string command = "'" + std::string(WRECKLOT_BINARY) + "' --headless --seconds 0 " +
                                GetParam().arguments + " > '" + (dir_ / "output.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(Output().find(GetParam().message), std::string::npos) << Output();
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowRunnerOptions,
                         ::testing::Values(BadArguments{"--window 540", "WxH"}, BadArguments{"--window 10x10", "WxH"},
                                           BadArguments{"--window 540x960x2", "WxH"},
                                           BadArguments{"--screenshot out.png", "needs the window"}),
                         [](const ::testing::TestParamInfo<BadArguments>& p) {
                             // "--window 540x960x2" reads as window_540x960x2.
                             std::string name;
                             // Test names may hold only letters, digits and underscores. Leading
                             // dashes vanish because the name is still empty, and a run of other
                             // characters becomes one underscore: "--screenshot out.png" gives
                             // screenshot_out_png.
                             for (const char* c = p.param.arguments; *c; ++c) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // char values.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += *c;
                                 } else if (!name.empty() && name.back() != '_') {
                                     name += '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
