/*
 * Checks how an Image limits its fill amount and which part of a rectangle a filled image shows.
 */
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wl::test {
namespace {

TEST(Image, FillAmountStaysBetweenZeroAndOne) {
    struct Case {
        float given;
        float kept;
    };
    // NaN compares false with everything, so a plain clamp could let it through; it must come out
    // as 0.
    const Case cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        Image image;
        image.SetFillAmount(c.given);
        EXPECT_EQ(image.fillAmount(), c.kept) << c.given;
    }
}

TEST(Image, AFilledImageShowsItsShareFromItsOrigin) {
    const UIRect full{{0, 0}, {200, 100}};
    struct Case {
        Image::FillMethod method;
        int origin;
        UIRect shown;
    };
    // A quarter of the 200 x 100 rectangle is 50 wide or 25 high. Origin 0 keeps the low edge and
    // origin 1 the high one, so the horizontal fill from 1 starts at 200 - 50 = 150. The radial
    // method leaves the rectangle whole.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, {{0, 0}, {50, 100}}},
        {Image::FillMethod::Horizontal, 1, {{150, 0}, {200, 100}}},
        {Image::FillMethod::Vertical, 0, {{0, 0}, {200, 25}}},
        {Image::FillMethod::Vertical, 1, {{0, 75}, {200, 100}}},
        {Image::FillMethod::Radial360, 0, full},
    };
    for (const Case& c : cases) {
        Image image;
        image.type = Image::Type::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(0.25f);
        const UIRect shown = image.FilledRect(full);
        EXPECT_EQ(shown.min, c.shown.min);
        EXPECT_EQ(shown.max, c.shown.max);
    }
}

}  // namespace
}  // namespace wl::test
