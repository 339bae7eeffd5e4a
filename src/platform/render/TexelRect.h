#pragma once
// TexelRect: a rectangle of shadow-map texels on the light's endless texel grid (low corner
// inclusive, high exclusive). The map stores that grid wrapped around its size, so the part kept
// can follow the camera by drawing only the texels it newly covers; a rectangle no wider than
// the map then lands on up to four pieces of it. Plain data: no GL.

#include <array>

namespace wl {

struct TexelRectParts;
struct TexelPiece;
struct TexelPieces;

struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool operator==(const TexelRect&) const = default;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(const TexelRect& other) const {
        return other.empty() || (other.x0 >= x0 && other.x1 <= x1 && other.y0 >= y0 && other.y1 <= y1);
    }
    bool Overlaps(const TexelRect& other) const { return !Intersect(other).empty(); }
    TexelRect Intersect(const TexelRect& other) const;
    /// The smallest rectangle holding both (an empty one adds nothing).
    TexelRect Union(const TexelRect& other) const;

    /// Up to four rectangles covering what of this one lies outside `other`.
    using Parts = TexelRectParts;
    Parts Minus(const TexelRect& other) const;
    /// Where this rectangle lies in a map of `size` texels that wraps: up to four pieces. Only
    /// for a rectangle at most `size` texels across each way (a wider one would overlap itself in
    /// the map): wider ones are cut to `size` from their low corner.
    using Piece = TexelPiece;
    using Pieces = TexelPieces;
    Pieces Wrapped(int size) const;
};

struct TexelRectParts {
    std::array<TexelRect, 4> rects{};
    int count = 0;
};

/// A piece of a rectangle in a wrapping map: the grid's texels it holds and the map's tile (the
/// grid's texel x is stored at x - tileX * size).
struct TexelPiece {
    TexelRect grid;
    int tileX = 0, tileY = 0;
    TexelRect Stored(int size) const {
        return {grid.x0 - tileX * size, grid.y0 - tileY * size, grid.x1 - tileX * size, grid.y1 - tileY * size};
    }
};

struct TexelPieces {
    std::array<TexelPiece, 4> pieces{};
    int count = 0;
};

}  // namespace wl
