#pragma once
// FramePacer: holds the loop to the target frame rate with sleeps (vsync is off, so a fast
// machine does not spin at hundreds of frames). A frame that ran late does not make the next
// ones hurry to catch up.

#include <chrono>

namespace wl {

class FramePacer {
public:
    /// Waits until the next frame is due; a rate of 0 or less never waits.
    void Wait(int targetFrameRate);
    /// Seconds since the previous Wait returned (the frame's real length).
    float lastFrameSeconds() const { return lastFrame_; }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point next_{};
    Clock::time_point previous_{};
    float lastFrame_ = 0.0f;
};

}  // namespace wl
