/*
 * Checks how markup is parsed into styled runs, links and plain text. Each test hands Parse a
 * string with a base size and colour, which apply where no tag changes them, and reads the result
 * back in text order.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace wl::test {
namespace {

// An alpha other than 1 shows whether a colour tag keeps the label's alpha or replaces it.
const glm::vec4 kWhite{1, 1, 1, 0.5f};

TEST(RichText, TagsSplitTheTextIntoStyledRuns) {
    const RichText text = RichText::Parse("Get <size=60><color=#FF8000>$250</color></size> <b>now</b>!", 40, kWhite);
    ASSERT_EQ(text.runs.size(), 5u);
    EXPECT_EQ(text.runs[0].text, "Get ");
    EXPECT_EQ(text.runs[0].size, 40.0f);
    EXPECT_EQ(text.runs[1].text, "$250");
    EXPECT_EQ(text.runs[1].size, 60.0f);
    EXPECT_EQ(text.runs[1].color, glm::vec4(1.0f, 128 / 255.0f, 0.0f, 0.5f));  // the label's alpha stays
    EXPECT_EQ(text.runs[2].text, " ");
    EXPECT_EQ(text.runs[3].text, "now");
    EXPECT_TRUE(text.runs[3].bold);
    EXPECT_EQ(text.runs[4].text, "!");
    EXPECT_FALSE(text.runs[4].bold);
    EXPECT_EQ(text.PlainText(), "Get $250 now!");
}

TEST(RichText, LinksCollectTheirTargetAndWords) {
    const RichText text =
        RichText::Parse("Read our <link=\"https://example.com/privacy\"><b>privacy</b> policy</link> and <link=terms>terms</link>.",
                        30, kWhite);
    ASSERT_EQ(text.links.size(), 2u);
    EXPECT_EQ(text.links[0].target, "https://example.com/privacy");
    EXPECT_EQ(text.links[0].text, "privacy policy");
    EXPECT_EQ(text.links[1].target, "terms");
    EXPECT_EQ(text.links[1].text, "terms");
    int linked = 0;
    // A change of style inside a link splits it into several runs. Each of them carries the link's
    // index, and -1 marks a run outside the links.
    for (const TextRun& run : text.runs) linked += run.link >= 0;
    EXPECT_EQ(linked, 3);  // "privacy" (bold), " policy", "terms"
    EXPECT_EQ(text.runs.back().link, -1);
}

TEST(RichText, WhatIsNotOneOfOurTagsStaysInTheText) {
    struct Case {
        const char* markup;
        const char* plain;
    };
    // An opening tag is taken out only if it is known and its value reads in full; otherwise its
    // characters stay as text. A known closing tag with nothing open is dropped, and a lone < does
    // not swallow the tag after it.
    const Case cases[] = {
        {"a < b", "a < b"},
        {"<i>x</i>", "<i>x</i>"},
        {"<size=big>x</size>", "<size=big>x"},      // a bad value keeps the tag; the stray close is dropped
        {"<color=#12>x</color>", "<color=#12>x"},
        {"<color=#GG0000>x", "<color=#GG0000>x"},
        {"1 <2 <b>3</b>", "1 <2 3"},
        {"</b>closed twice</b>", "closed twice"},
        {"<size=50%>half", "half"},
        // Sizes are plain decimal numbers: a sign, hexadecimal, units or an overflow are not.
        {"<size=+5>x", "<size=+5>x"},
        {"<size=0x10>x", "<size=0x10>x"},
        {"<size=12pt>x", "<size=12pt>x"},
        {"<size=1e99>x", "<size=1e99>x"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.markup, 40, kWhite).PlainText(), c.plain) << c.markup;
    // A percentage is taken from the base size: 50% of 40 is 20.
    EXPECT_EQ(RichText::Parse("<size=50%>half", 40, kWhite).runs[0].size, 20.0f);
}

TEST(RichText, TagsNestAndCloseInnermostFirst) {
    const RichText text = RichText::Parse("<size=10>a<size=20>b</size>c</size>d<color=red>e<color=#0000FF>f</color>g", 5, kWhite);
    ASSERT_EQ(text.runs.size(), 7u);
    // One size per letter, a to g: closing 20 returns to the enclosing 10, and closing that
    // returns to the base 5. The red is never closed, so it comes back for g once the blue ends.
    const float sizes[] = {10, 20, 10, 5, 5, 5, 5};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(text.runs[i].size, sizes[i]) << i;
    EXPECT_EQ(text.runs[4].color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(text.runs[5].color, glm::vec4(0, 0, 1, 0.5f));
    EXPECT_EQ(text.runs[6].color, glm::vec4(1, 0, 0, 0.5f));
}

}  // namespace
}  // namespace wl::test
