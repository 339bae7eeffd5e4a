#pragma once
// FrameLoop: who calls the frames. A desktop window loops here until the game stops. A browser
// page must give control back to the browser after every frame, so there each frame is one of
// the browser's animation frames, Run returns at once and the page lives on after main has
// returned. `finish` runs after the last frame on both.
//
// In a browser, a page opened with "?vsync=off" runs its frames back to back instead of at the
// screen's rate, for measuring.

#include <functional>

namespace wl {

class FrameLoop {
public:
    /// Calls frame() until it returns false, then finish(). Blocks on the desktop only.
    static void Run(std::function<bool()> frame, std::function<void()> finish);
    /// True where Run returns before the frames have run (a browser): whatever the frames use
    /// must then live on the heap, not on the caller's stack.
    static bool ReturnsAtOnce();
};

}  // namespace wl
