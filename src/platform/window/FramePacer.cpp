#include "platform/window/FramePacer.h"

#include <thread>

namespace wl {

void FramePacer::Wait(int targetFrameRate) {
    const Clock::time_point now = Clock::now();
#ifdef __EMSCRIPTEN__
    // A browser paces the frames itself (and a sleep there would only spin).
    targetFrameRate = 0;
#endif
    if (targetFrameRate > 0) {
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
        if (next_ == Clock::time_point{} || now > next_ + period) next_ = now;  // start, or fell behind
        if (now < next_) std::this_thread::sleep_until(next_);
        next_ += period;
    }
    const Clock::time_point done = Clock::now();
    lastFrame_ = previous_ == Clock::time_point{} ? 0.0f : std::chrono::duration<float>(done - previous_).count();
    previous_ = done;
}

}  // namespace wl
