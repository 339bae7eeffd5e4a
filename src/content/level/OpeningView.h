#pragma once
// OpeningView: where a level's opening camera stands. It looks the way the lot camera does (so
// handing over to it is a smooth move down onto the player), from far enough back that the
// player's start, the vehicle pads and every machine are on a portrait screen, below the HUD's
// rows along the top and clear of the screen's edges.

#include <glm/glm.hpp>

namespace wl {

struct LevelFile;

struct OpeningView {
    glm::vec3 position{0};
    glm::vec3 lookAt{0};
    float fieldOfView = 60.0f;

    /// Screen aspect (width over height) the framing is made for: the game's portrait screens.
    static constexpr float kAspect = 9.0f / 16.0f;
    /// What of the screen's height the framed points may use, as the vertical screen coordinate
    /// from -1 (bottom) to 1 (top): the HUD's rows and the first tutorial hint take the top (the
    /// hint's lower edge is at 0.365), with a little air below them.
    static constexpr float kTop = 0.32f;
    static constexpr float kBottom = -0.82f;
    static constexpr float kSide = 0.86f;

    static OpeningView Frame(const LevelFile& level);
};

}  // namespace wl
