#pragma once
// UIRect: an axis-aligned rectangle, min corner and max corner. Screen rectangles are in pixels
// with a bottom-left origin (PointerEvent.h); canvas rectangles are in canvas units.

#include <glm/glm.hpp>

namespace wl {

struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    bool operator==(const UIRect&) const = default;
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    /// Edges count as inside, so a tap on the border of two buttons hits one of them.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    /// The same rectangle in a top-left-origin space of the given height (ImGui, SDL).
    UIRect FlippedY(float spaceHeight) const { return {{min.x, spaceHeight - max.y}, {max.x, spaceHeight - min.y}}; }
};

}  // namespace wl
