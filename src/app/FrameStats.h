#pragma once
// FrameStats: per-frame timings for --bench. Each frame is split into update (the world's tick
// without physics), physics (the modules' physics step) and render (drawing, UI and the buffer
// swap; zero headless). Physics is timed by a pair of stopwatch modules placed around the physics
// modules in the world's module list. UI (canvas layout, drawing lists, hit tests) is what the
// engine counted of it in the world's FrameCounters (one frame in 16, weighted): it lies inside
// update and render, so its share is given of the whole frame beside theirs. The first frames
// (boot and the first scene load), every scene load and the slowest frame are listed on their own.
//
// The frames are kept, and the clocks read, only when asked for (--bench): a record is some 64
// bytes, so a run of hours would otherwise hold tens of megabytes that nothing reads.

#include "platform/core/World.h"
#include "platform/core/WorldModule.h"

#include <chrono>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

namespace wl {

class FrameStats {
public:
    /// `keep`: time and record every frame for Print; otherwise the stats do nothing.
    explicit FrameStats(bool keep) : keep_(keep) {}

    struct Frame {
        double update = 0;  // seconds
        double physics = 0;
        double render = 0;
        double ui = 0;  // inside update and render
        std::string group;
        std::string loaded;  // the scene this frame loaded, if it loaded one
        double sinceStart = 0;  // seconds from the stats' making to the end of this frame (load frames only)
        double cpu = 0;         // processor seconds of the tick (load frames only): what a busy machine does not inflate
    };

    /// A module that starts (or stops) the physics stopwatch when the world reaches its physics step.
    class Stopwatch : public WorldModule {
    public:
        Stopwatch(FrameStats& stats, bool start) : stats_(stats), start_(start) {}
        void OnPhysics(World& world, float dt) override;
        void OnSceneLoaded(World& world, const std::string& sceneName) override;

    private:
        FrameStats& stats_;
        bool start_;
    };

    void BeginTick();
    void EndTick();
    void AddRender(double seconds) { current_.render += seconds; }
    /// Closes the frame's record. Frames can be grouped (by the quality settings they ran with,
    /// say); Print then also summarises each group.
    void EndFrame(std::string group = {});

    const std::vector<Frame>& frames() const { return frames_; }
    /// Frames, then mean / median / 99th percentile in milliseconds of the total and each part.
    void Print(std::ostream& out) const;

private:
    void PrintGroup(std::ostream& out, const std::string& title, const std::vector<const Frame*>& frames) const;

    using Clock = std::chrono::steady_clock;
    Clock::time_point made_ = Clock::now();  // the start of the run, before the world is built
    Frame current_;
    Clock::time_point tickStart_{};
    std::clock_t tickCpuStart_ = 0;
    Clock::time_point physicsStart_{};
    World* world_ = nullptr;  // the world the stopwatches last saw, for its frame counters
    bool keep_;
    size_t counted_ = 0;  // frames closed, kept or not
    std::vector<Frame> frames_;
};

}  // namespace wl
