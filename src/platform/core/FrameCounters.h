#pragma once
// FrameCounters: time the engine's subsystems spend outside their own modules' hooks, added up
// by them and read (and reset) by whoever reports frame timings (the app's --bench). Each part
// is measured where it runs, so it is also inside the step that called it (UI layout inside the
// LateUpdate step, UI collection inside drawing).

#include <chrono>

namespace wl {

struct FrameCounters {
    double uiSeconds = 0;  ///< canvas layout, drawing lists and hit tests

    /// Adds the time from its making to its end to `seconds`.
    class Scope {
    public:
        explicit Scope(double& seconds) : seconds_(seconds), start_(std::chrono::steady_clock::now()) {}
        ~Scope() { seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        double& seconds_;
        std::chrono::steady_clock::time_point start_;
    };
};

}  // namespace wl
