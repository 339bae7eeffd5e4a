/*
 * Checks how a save record is turned into JSON and read back. Reading has three outcomes: valid
 * text overwrites just the members it holds, empty text changes nothing and counts as success, and
 * bad text is refused as a whole with a single warning. The record's defaults are a last level of
 * -1, no junk cars and two sets of eight zero counters. The refused texts come from a parameter
 * table, two of whose entries are built at run time.
 */
#include "core/SaveData.h"

#include "support/WorldFixture.h"

namespace wl {
namespace {

using test::WorldFixture;

class SaveDataTest : public WorldFixture {};

TEST_F(SaveDataTest, ToJsonWritesTheMembersInOrderWithoutSpaces) {
    SaveData record;
    // The whole string is compared, so a change in member order, spacing or defaults breaks this
    // test.
    EXPECT_EQ(record.ToJson(), R"({"lastLevel":-1,"junkCars":[],"pickedColors":[0,0,0,0,0,0,0,0],"destroyedColors":[0,0,0,0,0,0,0,0]})");
    record.lastLevel = 12;
    record.junkCars = {{3, true}, {9, false}};
    record.pickedColors[0] = 4;
    record.destroyedColors[7] = 2;
    EXPECT_EQ(record.ToJson(), R"({"lastLevel":12,"junkCars":[{"id":3,"isPlaced":true},{"id":9,"isPlaced":false}],)"
                               R"("pickedColors":[4,0,0,0,0,0,0,0],"destroyedColors":[0,0,0,0,0,0,0,2]})");
}

TEST_F(SaveDataTest, ARecordSurvivesItsOwnJson) {
    SaveData record;
    record.lastLevel = 5;
    record.junkCars = {{0, false}, {1, true}, {2, true}};
    record.pickedColors = {1, 2, 3, 4, 5, 6, 7, 8};
    // The two arrays run in opposite directions, so swapping them or reversing one would not go
    // unnoticed.
    record.destroyedColors = {8, 7, 6, 5, 4, 3, 2, 1};
    SaveData read;
    EXPECT_TRUE(read.LoadFromJson(record.ToJson()));
    EXPECT_EQ(read.lastLevel, 5);
    EXPECT_EQ(read.junkCars, record.junkCars);
    EXPECT_EQ(read.pickedColors, record.pickedColors);
    EXPECT_EQ(read.destroyedColors, record.destroyedColors);
}

TEST_F(SaveDataTest, ReadingOverwritesOnlyTheMembersTheTextHolds) {
    SaveData read;
    // A non-zero counter is set first, because a zero could not tell a member left alone from one
    // reset to its default.
    read.destroyedColors[3] = 9;
    EXPECT_TRUE(read.LoadFromJson(R"({"lastLevel":3,"junkCars":[{"id":1,"isPlaced":true}]})"));
    EXPECT_EQ(read.lastLevel, 3);
    ASSERT_EQ(read.junkCars.size(), 1u);
    EXPECT_EQ(read.pickedColors, (std::array<int, 8>{})) << "missing pickedColors keep the eight zero counters";
    EXPECT_EQ(read.destroyedColors[3], 9);
}

TEST_F(SaveDataTest, EmptyTextLeavesTheDefaultsWithoutComplaint) {
    SaveData read;
    EXPECT_TRUE(read.LoadFromJson(""));
    EXPECT_EQ(read.lastLevel, -1);
    // Empty text must not even log, unlike the refused texts below, which each log one warning.
    EXPECT_EQ(logLines().size(), 0u);
}

TEST_F(SaveDataTest, CounterArraysOfAnotherLengthEndUpWithEightSlots) {
    SaveData read;
    // Three values are padded with zeros up to eight, and of ten values the last two, 9 and 10,
    // are dropped. Neither length is treated as an error.
    EXPECT_TRUE(read.LoadFromJson(R"({"pickedColors":[1,2,3],"destroyedColors":[1,2,3,4,5,6,7,8,9,10]})"));
    EXPECT_EQ(read.pickedColors, (std::array<int, 8>{1, 2, 3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(read.destroyedColors, (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Hostile entries, kept alive for the parameter list.
const char* Deep() {
    // The string is static because the table keeps only the pointer, which must stay valid until
    // the tests run. The brackets balance, so the text is well-formed JSON and stands out by its
    // 100000 levels of nesting.
    static const std::string text = R"({"lastLevel":3,"junkCars":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    return text.c_str();
}
const char* Huge() {
    // The padding is 2 << 20 = 2097152 characters long, in a member the record does not have. The
    // rest is valid, so size is what sets this text apart.
    static const std::string text = R"({"lastLevel":3,"pad":")" + std::string(size_t{2} << 20, 'x') + "\"}";
    return text.c_str();
}

class SaveDataRefused : public SaveDataTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveDataRefused, BadTextLeavesTheRecordAtItsDefaultsAndLogsOnce) {
    SaveData read;
    EXPECT_FALSE(read.LoadFromJson(GetParam()));
    // Comparing the JSON covers every member at once. Many of the texts start with a valid
    // lastLevel of 3, so a reader that stored members as it went would fail here.
    EXPECT_EQ(read.ToJson(), SaveData().ToJson());
    int warnings = 0;
    for (const test::LogLine& line : logLines()) warnings += line.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(ErrorCount(), 0);
}

// The rows cover broken syntax, roots that are not objects, members of the wrong type and numbers
// out of range. 99999999999 does not fit a 32-bit int, 18446744073709551615 is the largest
// unsigned 64-bit value, 1e400 exceeds a double, and -9223372036854775809 is one below the
// smallest signed 64-bit value.
INSTANTIATE_TEST_SUITE_P(Cases, SaveDataRefused,
                         ::testing::Values("not json", R"({"lastLevel":3,)", "[1,2,3]", "42",
                                           R"({"lastLevel":"3"})", R"({"lastLevel":2.5})", R"({"lastLevel":99999999999})",
                                           R"({"lastLevel":3,"junkCars":{"id":1}})",
                                           R"({"lastLevel":3,"junkCars":[{"id":1,"isPlaced":1}]})",
                                           R"({"lastLevel":3,"junkCars":[7]})",
                                           R"({"lastLevel":3,"pickedColors":[1,"x"]})",
                                           R"({"lastLevel":3,"destroyedColors":null})",
                                           R"({"lastLevel":18446744073709551615})", R"({"lastLevel":1e400})",
                                           R"({"lastLevel":3,"pickedColors":[-9223372036854775809]})", Deep(), Huge()),
                         [](const auto& test) {
                             // The text's letters and digits: {"lastLevel":2.5} reads as Case5_lastLevel_2_5.
                             std::string name = "Case" + std::to_string(test.index) + "_";
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so each run of other characters becomes one underscore. The
                             // name already ends in an underscore here, so back() is valid and
                             // leading punctuation adds nothing.
                             for (const char* c = test.param; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += *c;
                                 } else if (name.back() != '_') {
                                     name += '_';
                                 }
                             }
                             while (name.back() == '_') name.pop_back();
                             // Names stay unique after the cut because the index comes first.
                             if (name.size() > 48) name.resize(48);  // the deep and the huge text
                             return name;
                         });

}  // namespace
}  // namespace wl
