/*
 * Checks the reader of run recordings from both sides: one text with many kinds of line must come
 * back as the right events, sums and ending, and a table of faulty texts must each be refused with
 * a message that names the file and the fault. Both go through the local Read helper, which feeds
 * text from memory under a fixed file name.
 */
#include "app/RunRecording.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace wl {
namespace {

const std::string kHeader =
    R"({"wrecklot":"run","version":1,"seed":5,"settings":{"autoplay":false,"ads":"ready","scene":""},"prefs":""})";

// An empty result means the text was refused, with the reason in `why`. The name passed here is
// the one messages have to start with.
std::optional<RunRecording> Read(const std::string& text, std::string& why) {
    std::istringstream in(text);
    return RunRecording::Read(in, "t.wlrun", why);
}

// The last line stops inside a key and has no line break, as when a run is cut off while writing;
// the lines before it must still count.
TEST(RunRecordingTest, ReadsEveryKindOfLineAndForgivesAHalfLastLine) {
    std::string why;
    const std::optional<RunRecording> recording =
        Read(kHeader + "\n" + R"({"f":0,"dt":0.02})" + "\n" + R"({"f":0,"in":"screen","x":540,"y":960})" + "\n" +
                 R"({"f":3,"in":"key+","key":"Left"})" + "\n" + R"({"f":4,"focus":false})" + "\n" + R"({"f":5,"ad":"close"})" +
                 "\n" + R"({"f":59,"sum":"00000000000000ff"})" + "\n" + R"({"f":60,"end":"done"})" + "\n" + R"({"f":61,"d)",
             why);
    ASSERT_TRUE(recording) << why;
    EXPECT_EQ(recording->seed, 5u);
    // Events are grouped by frame and keep the file's order: frame 0 holds the frame time first,
    // then the screen size.
    ASSERT_EQ(recording->events.at(0).size(), 2u);
    EXPECT_FLOAT_EQ(recording->events.at(0)[0].dt, 0.02f);
    EXPECT_EQ(recording->events.at(0)[1].fed.position, glm::vec2(540, 960));
    EXPECT_EQ(recording->events.at(3)[0].fed.key, Key::Left);
    EXPECT_EQ(recording->events.at(5)[0].kind, RunRecording::Event::Kind::AdClose);
    // The sum is read as hexadecimal: sixteen digits ending in ff give 255.
    EXPECT_EQ(recording->sums.at(59), 0xffu);
    EXPECT_EQ(recording->endFrame, 60);
    EXPECT_EQ(recording->exit, "done");
}

// Each line after the header is refused with the fault named; numbers beyond what the game's
// types hold were cast without a look before (undefined behaviour), and a key feed without a key
// could not be written again.
struct Hostile {
    // Becomes the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string text;
    // Only a part of the expected message; the test searches for it.
    const char* why;
    bool wholeFile = false;  // else the one line after kHeader
};

class RunRecordingRefuses : public testing::TestWithParam<Hostile> {};

TEST_P(RunRecordingRefuses, WithTheFileTheLineAndTheFault) {
    const Hostile& hostile = GetParam();
    // A valid ending follows the line under test, so that line is the only thing left to refuse.
    const std::string text = hostile.wholeFile ? hostile.text : kHeader + "\n" + hostile.text + "\n" + R"({"f":9,"end":"done"})" + "\n";
    std::string why;
    EXPECT_FALSE(Read(text, why));
    EXPECT_NE(why.find(hostile.why), std::string::npos) << why;
    // rfind from position 0 can match only at the start, so this asks that the message begins with
    // the file name.
    EXPECT_EQ(why.rfind("t.wlrun", 0), 0u) << why;
}

// The numbers sit just past what a type holds, or far past it: 1e40 is above the largest float
// (about 3.4e38), 1e-50 rounds to zero as a float, 4294967296 is 2 to the power 32, and 1e12 is
// above the largest 32-bit int, 2147483647. The 20 nested brackets are well-formed JSON but no
// object. An empty file has no line to point at, so its message carries no line number.
INSTANTIATE_TEST_SUITE_P(
    Lines, RunRecordingRefuses,
    testing::Values(
        Hostile{"Empty", "", "t.wlrun: empty", true},
        Hostile{"NotARecording", "not json\n", "t.wlrun:1: not a JSON object", true},
        Hostile{"OtherVersion", R"({"wrecklot":"run","version":2.5,"seed":1,"settings":{}})", "recording version 2.5", true},
        Hostile{"SeedBeyondItsType", R"({"wrecklot":"run","version":1,"seed":1e300,"settings":{}})", "a seed that is not", true},
        Hostile{"SettingsNotAnObject", R"({"wrecklot":"run","version":1,"seed":1,"settings":7})", "settings that are not an object", true},
        Hostile{"FlagNotABoolean", R"({"wrecklot":"run","version":1,"seed":1,"settings":{"autoplay":"yes"}})", "'autoplay'", true},
        Hostile{"LevelsBeyondAnInt", R"({"wrecklot":"run","version":1,"seed":1,"settings":{"levels":1e300}})", "'levels'", true},
        Hostile{"SceneNotText", R"({"wrecklot":"run","version":1,"seed":1,"settings":{"scene":[]}})", "'scene'", true},
        Hostile{"PolicyNotAWebAddress", R"({"wrecklot":"run","version":1,"seed":1,"settings":{"privacyPolicy":"file:///etc/passwd"}})",
                "privacy-policy address", true},
        Hostile{"TooDeep", std::string(20, '[') + std::string(20, ']'), "t.wlrun:2: not a JSON object"},
        Hostile{"FrameBeyondALong", R"({"f":1e300,"dt":0.01})", "t.wlrun:2: a frame that is not"},
        Hostile{"NegativeFrame", R"({"f":-1,"dt":0.01})", "a frame that is not"},
        Hostile{"FrameTimeBeyondAFloat", R"({"f":0,"dt":1e40})", "a frame time outside"},
        Hostile{"FrameTimeThatRoundsToZero", R"({"f":0,"dt":1e-50})", "a frame time outside"},
        Hostile{"PointerBeyondAFloat", R"({"f":0,"in":"down","id":0,"x":1e300,"y":0})", "pointer id or position"},
        Hostile{"PointerIdBeyondAnInt", R"({"f":0,"in":"down","id":4294967296,"x":1,"y":1})", "pointer id or position"},
        Hostile{"ScreenBeyondAnInt", R"({"f":0,"in":"screen","x":1e12,"y":960})", "screen size"},
        Hostile{"KeyFeedWithoutAKey", R"({"f":0,"in":"key+"})", "a key feed without a known key"},
        Hostile{"UnknownFeed", R"({"f":0,"in":"wheel"})", "an unknown feed 'wheel'"},
        Hostile{"ChecksumNotHex", R"({"f":0,"sum":""})", "not hexadecimal"},
        Hostile{"FocusNotABoolean", R"({"f":0,"focus":1})", "cannot hold"}),
    [](const testing::TestParamInfo<Hostile>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace wl
