#pragma once
// FrameCounters: time the engine's subsystems spend outside their own modules' hooks, added up
// by them and read (and reset) by whoever reports frame timings (the app's --bench). Each part
// is measured where it runs, so it is also inside the step that called it (UI layout inside the
// LateUpdate step, UI collection inside drawing).

#include <chrono>

namespace wl {

struct FrameCounters {
    /// Off unless someone reads them: a clock read costs about as much as laying out a small
    /// canvas, and a scene has dozens. A reader may measure one frame in N with a weight of N.
    bool enabled = false;
    double weight = 1;
    double uiSeconds = 0;  ///< canvas layout, drawing lists and hit tests

    /// While the counters are enabled, adds the time from its making to its end (weighted) to
    /// `seconds`.
    class Scope {
    public:
        Scope(const FrameCounters& counters, double& seconds)
            : seconds_(counters.enabled ? &seconds : nullptr), weight_(counters.weight) {
            if (seconds_) start_ = std::chrono::steady_clock::now();
        }
        ~Scope() {
            if (!seconds_) return;
            *seconds_ += weight_ * std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        double* seconds_;
        double weight_;
        std::chrono::steady_clock::time_point start_{};
    };
};

}  // namespace wl
