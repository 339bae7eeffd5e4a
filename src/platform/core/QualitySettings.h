#pragma once
// QualitySettings: what the game asks of the renderer and the frame pacer. The window front end
// reads them every frame; headless runs keep them but draw nothing.

namespace wl {

struct QualitySettings {
    bool vsync = true;
    int targetFrameRate = 60;
    /// Multisample count: 0 (off) or 2 (the front end may get more from the driver).
    int antiAliasing = 0;
    /// Hard shadows from the directional light.
    bool shadows = false;
    /// Something draws the world. A headless run clears it before its first frame, and what
    /// only shows (a particle's flight, size and fade) is then not worked out.
    bool drawn = true;
};

}  // namespace wl
