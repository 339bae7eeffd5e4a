/*
 * Collects per-frame timings and prints them as the bench report. For each frame the caller
 * brackets the world's tick with BeginTick and EndTick, adds drawing time through AddRender, then
 * calls EndFrame, which moves the record under construction into the kept list and starts an empty
 * one. During the tick the two stopwatch modules write physics time and loaded scene names into
 * that same record. Print reads only the kept frames, so it has nothing to show unless keeping was
 * asked for.
 */
#include "app/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>

namespace wl {
namespace {

// EndFrame arms the counters for the frame that follows: with frames counted from 0, closing frame
// 15 gives (15 + 1) % 16 == 0, so frame 16 is timed, then 32, 48 and so on.
constexpr size_t kUiSampling = 16;

struct Summary {
    double mean = 0, median = 0, p99 = 0;
};

// Takes the values by copy because sorting must not reorder the caller's list. Empty input gives
// zeros. The median is the upper middle one for an even count (4 values: index 2, the third), and
// p99 is an index cut down to a whole number: 50 values give 49.5, so index 49, which is the
// largest.
Summary Summarise(std::vector<double> values) {
    Summary s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    for (double v : values) s.mean += v;
    s.mean /= static_cast<double>(values.size());
    s.median = values[values.size() / 2];
    s.p99 = values[std::min(values.size() - 1, static_cast<size_t>(static_cast<double>(values.size()) * 0.99))];
    return s;
}

}  // namespace

// The world is noted even when nothing is kept, since EndFrame resets its UI counters either way.
// A default time point means that no start is pending, so a stop without a start adds nothing.
// Times are summed, so several physics steps within one frame all count.
void FrameStats::Stopwatch::OnPhysics(World& world, float) {
    stats_.world_ = &world;
    if (!stats_.keep_) return;
    if (start_) {
        stats_.physicsStart_ = Clock::now();
    } else if (stats_.physicsStart_ != Clock::time_point{}) {
        stats_.current_.physics += std::chrono::duration<double>(Clock::now() - stats_.physicsStart_).count();
        stats_.physicsStart_ = {};
    }
}

// Both stopwatches hear of a load; only the starting one records it. If one frame loads two
// scenes, the later name stays.
void FrameStats::Stopwatch::OnSceneLoaded(World&, const std::string& sceneName) {
    if (start_) stats_.current_.loaded = sceneName;
}

// Without --bench nothing reads the times, and a clock read is a good share of a headless frame
// (the processor-time one is a system call): the stopwatches do not run.
void FrameStats::BeginTick() {
    if (!keep_) return;
    tickStart_ = Clock::now();
    // Read on every kept tick because it is not yet known whether this tick will load a scene; the
    // matching read in EndTick happens only if one did.
    tickCpuStart_ = std::clock();
}

void FrameStats::EndTick() {
    if (!keep_) return;
    const double tick = std::chrono::duration<double>(Clock::now() - tickStart_).count();
    if (!current_.loaded.empty()) current_.cpu = static_cast<double>(std::clock() - tickCpuStart_) / CLOCKS_PER_SEC;
    // Physics ran inside the tick, so its time is taken out here: a 10 ms tick with 4 ms of
    // physics leaves 6 ms of update. The floor keeps update from going below zero.
    current_.update += std::max(0.0, tick - current_.physics);
}

void FrameStats::EndFrame(std::string group) {
    if (world_) {
        // The UI is timed one frame in kUiSampling (weighted to match): timing every canvas of
        // every frame would cost a good part of what it measures.
        FrameCounters& counters = world_->counters();
        // The counters hold the UI time of the frame being closed, so they are read and cleared
        // before the switch is set for the next one.
        current_.ui = counters.uiSeconds;
        counters.uiSeconds = 0;
        counters.enabled = keep_ && (counted_ + 1) % kUiSampling == 0;
        counters.weight = kUiSampling;
    }
    ++counted_;
    if (keep_) {
        current_.group = std::move(group);
        if (!current_.loaded.empty()) current_.sinceStart = std::chrono::duration<double>(Clock::now() - made_).count();
        frames_.push_back(std::move(current_));
    }
    // The record was moved from when frames are kept, and holds a loaded name or render time even
    // when they are not; either way the next frame must start from defaults.
    current_ = {};
}

void FrameStats::Print(std::ostream& out) const {
    std::vector<const Frame*> all;
    std::vector<std::string> groups;
    for (const Frame& f : frames_) {
        all.push_back(&f);
        // Groups are listed in the order they first appear, which is the order they are printed
        // in.
        if (std::find(groups.begin(), groups.end(), f.group) == groups.end()) groups.push_back(f.group);
    }
    const size_t firsts = std::min<size_t>(frames_.size(), 3);
    std::string first;
    for (size_t i = 0; i < firsts; ++i) {
        const Frame& f = frames_[i];
        first += fmt::format(" {:.3f}", (f.update + f.physics + f.render) * 1e3);
    }
    out << fmt::format("bench   first {} frames (boot, scene loads):{} ms\n", firsts, first);
    auto cost = [](const Frame& f) { return f.update + f.physics + f.render; };
    const auto slowest = std::max_element(frames_.begin(), frames_.end(),
                                          [&cost](const Frame& a, const Frame& b) { return cost(a) < cost(b); });
    // Without frames there is no slowest one to dereference. The printed number counts from 1.
    if (slowest != frames_.end()) {
        out << fmt::format("bench   slowest frame: #{} at {:.3f} ms\n", slowest - frames_.begin() + 1,
                           cost(*slowest) * 1e3);
    }
    std::string loads;
    std::string start;
    std::vector<double> loadTimes;
    std::vector<double> loadCpu;
    for (const Frame& f : frames_) {
        if (f.loaded.empty()) continue;
        // Load times and processor times are pushed together, so both lists have one entry per
        // load and are empty together; the maxima below rely on that.
        loadTimes.push_back(cost(f));
        loadCpu.push_back(f.cpu);
        loads += fmt::format(" {} {:.1f}/{:.1f}", f.loaded, cost(f) * 1e3, f.cpu * 1e3);
        // The first two loads are the start: the first scene (boot) and the one it opens.
        if (loadTimes.size() <= 2) start += fmt::format(" {} {:.1f}", f.loaded, f.sinceStart * 1e3);
    }
    if (!start.empty()) out << fmt::format("bench   start, ms from the run's start to the end of the load frame of:{}\n", start);
    if (!loadTimes.empty()) {
        const Summary s = Summarise(loadTimes);
        const Summary c = Summarise(loadCpu);
        out << fmt::format("bench   scene loads: {}, median {:.3f} ms, slowest {:.3f} ms; processor time median {:.3f} ms, "
                           "most {:.3f} ms; each wall/processor ms:{}\n",
                           loadTimes.size(), s.median * 1e3, *std::max_element(loadTimes.begin(), loadTimes.end()) * 1e3,
                           c.median * 1e3, *std::max_element(loadCpu.begin(), loadCpu.end()) * 1e3, loads);
    }
    PrintGroup(out, "all", all);
    // A single group would only repeat the "all" table.
    if (groups.size() < 2) return;
    for (const std::string& group : groups) {
        std::vector<const Frame*> members;
        for (const Frame& f : frames_) {
            if (f.group == group) members.push_back(&f);
        }
        PrintGroup(out, group, members);
    }
}

void FrameStats::PrintGroup(std::ostream& out, const std::string& title,
                            const std::vector<const Frame*>& frames) const {
    // The first frames pay for shader compilation and uploads; they would drown the percentiles.
    const size_t skip = frames.size() > 20 ? 10 : 0;
    std::vector<double> total, update, physics, render, ui;
    double sums[4] = {0, 0, 0, 0};  // total, physics, ui, render
    // Each table leaves out its own first frames: with 21 frames 10 are skipped and 11 remain,
    // with 20 or fewer all are used.
    for (size_t i = skip; i < frames.size(); ++i) {
        const Frame& f = *frames[i];
        total.push_back(f.update + f.physics + f.render);
        update.push_back(f.update);
        physics.push_back(f.physics);
        render.push_back(f.render);
        ui.push_back(f.ui);
        sums[0] += total.back();
        sums[1] += f.physics;
        sums[2] += f.ui;
        sums[3] += f.render;
    }
    out << fmt::format("bench [{}]: {} frames ({} warm-up frames left out)\n", title, frames.size(), skip);
    out << fmt::format("bench   {:<8} {:>10} {:>10} {:>10}   (ms)\n", "", "mean", "median", "p99");
    auto row = [&out](const char* name, const std::vector<double>& values) {
        const Summary s = Summarise(values);
        out << fmt::format("bench   {:<8} {:>10.3f} {:>10.3f} {:>10.3f}\n", name, s.mean * 1e3, s.median * 1e3,
                           s.p99 * 1e3);
    };
    row("frame", total);
    row("update", update);
    row("physics", physics);
    row("ui", ui);  // sampled: its mean holds, its median and p99 do not
    row("render", render);
    // Guards the divisions when no time was recorded. The shares need not add up to 100 %: update
    // has none of its own, and ui overlaps render.
    if (sums[0] > 0) {
        out << fmt::format("bench   shares of frame time: physics {:.1f} %, ui {:.1f} %, render {:.1f} %\n",
                           100 * sums[1] / sums[0], 100 * sums[2] / sums[0], 100 * sums[3] / sums[0]);
    }
}

}  // namespace wl
