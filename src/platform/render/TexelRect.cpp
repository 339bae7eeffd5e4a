/*
 * Integer arithmetic on half-open texel rectangles: Minus and Wrapped both build on Intersect and
 * return a fixed array with a count, so nothing here allocates.
 */
#include "platform/render/TexelRect.h"

#include <algorithm>

namespace wl {
namespace {

/// Rounds down for negative values too: the tile of a grid texel.
int FloorDiv(int value, int size) {
    // Plain division truncates toward zero and would put texel -1 in tile 0; with size 100, (1 +
    // 99) / 100 is 1, giving tile -1.
    return value >= 0 ? value / size : -((-value + size - 1) / size);
}

}  // namespace

TexelRect TexelRect::Intersect(const TexelRect& other) const {
    const TexelRect r{std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
    // Disjoint inputs give inverted corners, collapsed here to zeros so that such results compare
    // equal.
    return r.empty() ? TexelRect{} : r;
}

TexelRect TexelRect::Union(const TexelRect& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

TexelRect::Parts TexelRect::Minus(const TexelRect& other) const {
    Parts parts;
    const TexelRect cut = Intersect(other);
    if (cut.empty()) {
        if (!empty()) parts.rects[parts.count++] = *this;
        return parts;
    }
    // Full-width bands below and above the cut, then the sides between them.
    const TexelRect candidates[4] = {
        {x0, y0, x1, cut.y0},
        {x0, cut.y1, x1, y1},
        {x0, cut.y0, cut.x0, cut.y1},
        {cut.x1, cut.y0, x1, cut.y1},
    };
    for (const TexelRect& r : candidates) {
        if (!r.empty()) parts.rects[parts.count++] = r;
    }
    return parts;
}

TexelRect::Pieces TexelRect::Wrapped(int size) const {
    Pieces out;
    if (empty() || size <= 0) return out;
    // This cut keeps each axis within two tiles, which bounds the pieces to the array's four.
    const TexelRect r{x0, y0, std::min(x1, x0 + size), std::min(y1, y0 + size)};
    // The high edge is exclusive, so the last texel is x1 - 1: with size 100, x from 0 to 100
    // stays in tile 0.
    const int tx0 = FloorDiv(r.x0, size), tx1 = FloorDiv(r.x1 - 1, size);
    const int ty0 = FloorDiv(r.y0, size), ty1 = FloorDiv(r.y1 - 1, size);
    for (int ty = ty0; ty <= ty1; ++ty) {
        for (int tx = tx0; tx <= tx1; ++tx) {
            const TexelRect tile{tx * size, ty * size, (tx + 1) * size, (ty + 1) * size};
            out.pieces[out.count++] = {r.Intersect(tile), tx, ty};
        }
    }
    return out;
}

}  // namespace wl
