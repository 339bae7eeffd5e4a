#include "platform/ui/SignPlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace wl {
namespace {

constexpr glm::vec2 kScreen{540, 960};
// The HUD of a level: the settings button in the top right corner, the cash pill top left.
const std::vector<UIRect> kHud{{{474, 18}, {528, 72}}, {{12, 18}, {162, 66}}};

struct SignCase {
    const char* name;
    UIRect box;
    glm::vec2 shift;
};

class SignPlacementCases : public ::testing::TestWithParam<SignCase> {};

TEST_P(SignPlacementCases, KeepsTheSignWholeOnScreenAndClearOfTheHud) {
    const glm::vec2 shift = SignPlacement::KeepReadable(GetParam().box, kHud, kScreen);
    EXPECT_NEAR(shift.x, GetParam().shift.x, 0.01f);
    EXPECT_NEAR(shift.y, GetParam().shift.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, SignPlacementCases,
    ::testing::Values(
        SignCase{"InsideStaysPut", {{200, 300}, {400, 400}}, {0, 0}},
        SignCase{"CutAtTheRightIsHeldInside", {{455, 234}, {686, 355}}, {540 - 8 - 686, 0}},
        SignCase{"CutAtTheLeftIsHeldInside", {{-40, 380}, {100, 470}}, {48, 0}},
        SignCase{"CutAtTheBottomIsHeldInside", {{200, 900}, {300, 1000}}, {0, -48}},
        // Past the edge by 30 px as a whole: the hold lets go by as much, so it slides out.
        SignCase{"PastTheEdgeSlidesOut", {{570, 300}, {670, 400}}, {-(138 - 30), 0}},
        // Far past it, the hold has long let go: still well off screen (1892 > 540).
        SignCase{"FarAwayStaysOffScreen", {{2000, 300}, {2100, 400}}, {-(1568 - 1460), 0}},
        // Under the settings button: moved down below it (and inside the right edge).
        SignCase{"UnderTheSettingsButtonGoesBelowIt", {{400, 40}, {520, 120}}, {0, 72 + 8 - 40}},
        // Sliding out past the right edge beside the settings button: it passes below the button.
        SignCase{"SlidingOutPastTheButtonGoesBelowIt", {{560, 30}, {640, 90}}, {-(108 - 20), 72 + 8 - 30}},
        // Sliding out past the top it goes behind the HUD's rows, as the world moves.
        SignCase{"SlidingOutPastTheTopGoesBehindTheHud", {{480, -70}, {560, -10}}, {-28, 8 + 70 - 10}},
        SignCase{"WiderThanTheScreenIsCentred", {{-100, 300}, {700, 400}}, {-30, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace wl
