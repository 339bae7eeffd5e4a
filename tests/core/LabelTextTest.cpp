#include "core/LabelText.h"

#include "support/WorldFixture.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace wl {
namespace {

using test::WorldFixture;

class LabelTextTest : public WorldFixture {
protected:
    // Shows "{value}/{max}" and counts the times the text was made.
    void Show(Label& label, float value, float max) {
        text.Show(
            label,
            [&] {
                ++made;
                return fmt::format("{0}/{1}", value, max);
            },
            value, max);
    }
    LabelText<float, float> text;
    int made = 0;
};

TEST_F(LabelTextTest, MakesTheTextAgainOnlyWhenAValueChangesBitForBit) {
    Label& label = Spawn<Label>("Status");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Step {
        float value, max;
        bool makes;
        const char* shown;
    };
    const Step steps[] = {
        {3, 10, true, "3/10"},   {3, 10, false, "3/10"},  {4, 10, true, "4/10"},   {4, 12, true, "4/12"},
        {0, 12, true, "0/12"},   {-0.0f, 12, true, "-0/12"}, {-0.0f, 12, false, "-0/12"},
        {nan, 12, true, "nan/12"}, {nan, 12, false, "nan/12"},
    };
    for (const Step& step : steps) {
        const int before = made;
        Show(label, step.value, step.max);
        EXPECT_EQ(made - before, step.makes ? 1 : 0) << step.shown;
        EXPECT_EQ(label.text(), step.shown);
    }
}

TEST_F(LabelTextTest, WritesAgainWhenTheLabelNoLongerShowsItsText) {
    Label& label = Spawn<Label>("Status");
    Show(label, 3, 10);
    label.SetText("LOCKED");  // something else wrote the label
    Show(label, 3, 10);
    EXPECT_EQ(label.text(), "3/10");
    // Another label with other text is written even with the same values.
    Label& other = Spawn<Label>("Other");
    Show(other, 3, 10);
    EXPECT_EQ(other.text(), "3/10");
    // ...and one already showing that text needs nothing made.
    const int before = made;
    Show(label, 3, 10);
    EXPECT_EQ(made, before);
}

}  // namespace
}  // namespace wl
