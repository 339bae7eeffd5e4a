#pragma once
// HeadlessRunner: runs the game without a window, at 1/60 s per frame as fast as it computes.
// SIGTERM and SIGINT arrive as a focus loss followed by a quit, as a phone app sent away and closed;
// the run then ends normally (status 0) with "exit":"signal". A stuck autopilot run (see
// StuckWatch) ends with "exit":"stuck" and status GameSession::kStuckExitCode.

#include "app/Options.h"

namespace wl {

class HeadlessRunner {
public:
    explicit HeadlessRunner(const Options& options) : options_(options) {}
    /// Returns the process exit code.
    int Run();

private:
    const Options& options_;
};

}  // namespace wl
