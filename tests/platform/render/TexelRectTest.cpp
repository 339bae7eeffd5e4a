/*
 * Checks two ways of cutting up integer rectangles: Minus, which leaves what lies outside another
 * rectangle, and Wrapped, which folds a rectangle of an endless grid onto a square map. Both tests
 * add up the areas of the pieces and check them for overlap, which together shows that nothing is
 * missing or covered twice.
 */
#include "platform/render/TexelRect.h"

#include <gtest/gtest.h>

#include <vector>

namespace wl {
namespace {

// The empty check matters: with both sides reversed, two negative lengths would multiply to a
// positive area.
int Area(const TexelRect& r) {
    return r.empty() ? 0 : (r.x1 - r.x0) * (r.y1 - r.y0);
}

TEST(TexelRectTest, MinusCoversExactlyWhatLiesOutsideTheOther) {
    const TexelRect a{0, 0, 10, 8};
    const TexelRect others[] = {
        {0, 0, 10, 8},    // the same: nothing left
        {3, 2, 6, 5},     // inside: a frame of four
        {5, -3, 20, 20},  // over the right half
        {20, 20, 30, 30}, // apart: all of it
        {-5, 4, 4, 12},   // over a corner
    };
    for (const TexelRect& other : others) {
        const TexelRect::Parts parts = a.Minus(other);
        int area = 0;
        for (int i = 0; i < parts.count; ++i) {
            const TexelRect& p = parts.rects[i];
            EXPECT_TRUE(a.Contains(p));
            EXPECT_FALSE(p.Overlaps(other));
            for (int j = 0; j < i; ++j) EXPECT_FALSE(p.Overlaps(parts.rects[j])) << "parts never overlap";
            area += Area(p);
        }
        // Pieces inside a, clear of the other and of one another, can only reach this sum by
        // covering all the rest. For {3, 2, 6, 5} that is 80 - 9 = 71.
        EXPECT_EQ(area, Area(a) - Area(a.Intersect(other))) << other.x0 << "," << other.y0;
    }
}

TEST(TexelRectTest, AWrappedRectangleLandsOnDistinctTexelsOfTheMap) {
    constexpr int kSize = 16;
    const TexelRect rects[] = {
        {2, 3, 9, 12},      // inside tile (0, 0)
        {-4, 10, 8, 20},    // across four tiles, below zero too
        {30, -20, 46, -4},  // exactly a map across
        {-40, 0, 0, 50},    // wider than the map: cut to its size
    };
    for (const TexelRect& rect : rects) {
        const TexelRect::Pieces pieces = rect.Wrapped(kSize);
        std::vector<int> hits(kSize * kSize, 0);
        int area = 0;
        for (int i = 0; i < pieces.count; ++i) {
            const TexelRect::Piece& piece = pieces.pieces[i];
            const TexelRect stored = piece.Stored(kSize);
            EXPECT_TRUE((TexelRect{0, 0, kSize, kSize}).Contains(stored));
            // The grid part keeps the unwrapped coordinates, while Stored gives the same piece's
            // place on the map.
            EXPECT_TRUE(rect.Contains(piece.grid));
            for (int y = stored.y0; y < stored.y1; ++y) {
                for (int x = stored.x0; x < stored.x1; ++x) ++hits[y * kSize + x];
            }
            area += Area(stored);
        }
        for (int h : hits) EXPECT_LE(h, 1) << "no texel of the map holds two of the grid";
        // Each side is cut to the map's size: {-40, 0, 0, 50} is 40 by 50 but covers 16 * 16 = 256
        // texels.
        const int w = std::min(rect.x1 - rect.x0, kSize), h = std::min(rect.y1 - rect.y0, kSize);
        EXPECT_EQ(area, w * h);
    }
    EXPECT_EQ(TexelRect{}.Wrapped(kSize).count, 0);
}

}  // namespace
}  // namespace wl
