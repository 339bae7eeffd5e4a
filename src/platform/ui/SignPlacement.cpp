#include "platform/ui/SignPlacement.h"

#include <algorithm>
#include <cmath>

namespace wl {

glm::vec2 SignPlacement::KeepReadable(UIRect box, const std::vector<UIRect>& overlay, glm::vec2 screen) {
    // How far the sign would be past the screen's edge as a whole: until then it is held whole
    // at the edge; from there the hold lets go as fast as the world moves, so it slides out
    // instead of jumping.
    const glm::vec2 outside = glm::max(glm::vec2(0), glm::max(-box.max, box.min - screen));
    glm::vec2 shift(0);
    for (int axis = 0; axis < 2; ++axis) {
        const float low = kMargin - box.min[axis];
        const float high = screen[axis] - kMargin - box.max[axis];
        float wanted = 0;
        if (box.max[axis] - box.min[axis] > screen[axis] - 2 * kMargin) {
            wanted = (screen[axis] - box.min[axis] - box.max[axis]) * 0.5f;  // wider than the screen: centre it
        } else if (low > 0) {
            wanted = low;
        } else if (high < 0) {
            wanted = high;
        }
        const float fade = std::max(0.0f, std::abs(wanted) - outside[axis]);
        shift[axis] = std::copysign(std::min(std::abs(wanted), fade), wanted);
    }
    // Past the top or the bottom it slides out behind the HUD's rows; past a side it slides out
    // sideways, and still clear of the corner buttons it passes on the way.
    if (outside.y != 0) return shift;
    // Out from under the overlay: below what covers it in the top half, above it in the bottom half.
    for (int pass = 0; pass < 4; ++pass) {
        bool moved = false;
        for (const UIRect& r : overlay) {
            const glm::vec2 lo = box.min + shift, hi = box.max + shift;
            if (hi.x <= r.min.x || lo.x >= r.max.x || hi.y <= r.min.y || lo.y >= r.max.y) continue;
            const bool top = (r.min.y + r.max.y) * 0.5f < screen.y * 0.5f;
            shift.y += top ? r.max.y + kMargin - lo.y : r.min.y - kMargin - hi.y;
            moved = true;
        }
        if (!moved) break;
    }
    return shift;
}

}  // namespace wl
