#include "platform/ui/Label.h"

#include "platform/ui/UIFixture.h"

#include <gtest/gtest.h>

namespace wl::test {
namespace {

class LabelTest : public UIFixture {
protected:
    // Every character 10 units wide at any size, so positions are easy to work out.
    LabelTest() {
        TextLayout::SetMeasure([](std::string_view text, float, bool) { return 10.0f * static_cast<float>(text.size()); });
    }
    ~LabelTest() override { TextLayout::SetMeasure({}); }

    /// A 200 x 100 label with its bottom-left corner at (100, 100) on the screen.
    Label& MakeLabel(std::string text, TextAlign align = TextAlign::TopLeft) {
        Canvas& canvas = MakeCanvas();
        Label& label = MakeRect(canvas, "Text", {100, 100}, {200, 100}).gameObject().AddComponent<Label>();
        label.fontSize = 10;  // lines 12 units apart
        label.alignment = align;
        label.SetText(std::move(text));
        return label;
    }
};

TEST_F(LabelTest, WordsWrapAtTheRectangleWidth) {
    Label& label = MakeLabel("aaaa bbbb cccc dddd eeee");  // 24 characters, 20 fit a line
    const std::vector<TextPiece> pieces = label.Layout();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, "aaaa bbbb cccc dddd");
    EXPECT_EQ(pieces[1].text, "eeee");
    // The label's own space has its pivot (bottom-left here) at 0, 0: the first line sits at the top.
    EXPECT_FLOAT_EQ(pieces[0].rect.max.y, 100.0f);
    EXPECT_FLOAT_EQ(pieces[1].rect.max.y, 88.0f);
    EXPECT_FLOAT_EQ(pieces[1].rect.max.x, 40.0f);
}

TEST_F(LabelTest, AlignmentPlacesTheLinesInTheRectangle) {
    struct Case {
        TextAlign align;
        glm::vec2 min;
    };
    const Case cases[] = {
        {TextAlign::TopLeft, {0, 88}},
        {TextAlign::Center, {80, 44}},
        {TextAlign::BottomRight, {160, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<TextPiece> pieces = MakeLabel("abcd", c.align).Layout();
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_FLOAT_EQ(pieces[0].rect.min.x, c.min.x) << static_cast<int>(c.align);
        EXPECT_FLOAT_EQ(pieces[0].rect.min.y, c.min.y) << static_cast<int>(c.align);
    }
}

TEST_F(LabelTest, TheLinkUnderAScreenPointIsFound) {
    Label& label = MakeLabel("Read <link=\"https://example.com/p\">policy</link>\nor <link=faq>faq</link>");
    // Line 1 spans screen y 188..200: "Read " x 100..150, "policy" 150..210.
    // Line 2 spans 176..188: "or " 100..130, "faq" 130..160.
    struct Case {
        glm::vec2 at;
        int link;
    };
    const Case cases[] = {
        {{120, 195}, -1}, {{155, 195}, 0}, {{209, 199}, 0}, {{215, 195}, -1},
        {{140, 180}, 1},  {{120, 180}, -1}, {{140, 150}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(label.FindIntersectingLink(c.at), c.link) << c.at.x << "," << c.at.y;
    }
    EXPECT_EQ(label.LinkAt({155, 195}).target, "https://example.com/p");
    EXPECT_EQ(label.LinkAt({140, 180}).text, "faq");
    EXPECT_EQ(label.LinkAt({0, 0}).target, "");
}

TEST_F(LabelTest, TheDefaultMeasureCountsCharactersNotBytes) {
    TextLayout::SetMeasure({});
    EXPECT_FLOAT_EQ(TextLayout::MeasureWidth("ab", 10, false), TextLayout::MeasureWidth("é€", 10, false));
    EXPECT_GT(TextLayout::MeasureWidth("ab", 10, true), TextLayout::MeasureWidth("ab", 10, false));
}

}  // namespace
}  // namespace wl::test
