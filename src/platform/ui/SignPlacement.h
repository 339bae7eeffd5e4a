#pragma once
// SignPlacement: where a world sign (a billboard drawn over the scene) goes on screen so it can
// be read. While any of the sign is on screen it is held whole inside the edges (with a small
// margin) and moved out from under the overlay UI: below a panel or button of the top half,
// above one of the bottom half. Once the sign is past an edge as a whole the hold lets go as fast
// as the world moves, so it slides out rather than jumping; sliding out past a side it stays clear
// of the overlay too. A sign wider than the screen is centred.

#include "platform/ui/UIRect.h"

#include <glm/glm.hpp>

#include <vector>

namespace wl {

class SignPlacement {
public:
    static constexpr float kMargin = 8.0f;

    /// The screen shift for a sign's box (pixels, top-left origin, y down), given the boxes of
    /// the overlay UI and the screen size.
    static glm::vec2 KeepReadable(UIRect box, const std::vector<UIRect>& overlay, glm::vec2 screen);
};

}  // namespace wl
