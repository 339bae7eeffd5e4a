/*
 * Writes a live run to a recording and drives a later run from one. The recorder stamps whatever
 * arrives from outside with the frame it will reach, so the runner has to call BeginFrame before
 * each frame and EndFrame after it, with the same number. The replayer is called at the same two
 * points, feeding events before the frame and comparing checksums after it. A helper names the
 * files for window sessions and clears out old ones.
 */
#include "app/RunTape.h"

#include "app/WorldChecksum.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/services/SimulatedAdService.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <variant>
#include <vector>

#include <unistd.h>

namespace wl {
namespace {

/// The store's contents as the preferences file writes them.
std::string PreferencesText(const Preferences& preferences) {
    // Only this store lets its values be listed; for another kind the header's prefs stay empty.
    const auto* memory = dynamic_cast<const MemoryPreferences*>(&preferences);
    if (!memory) return {};
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : memory->values()) {
        if (const int* number = std::get_if<int>(&value)) {
            object[key] = *number;
        } else {
            object[key] = std::get<std::string>(value);
        }
    }
    return object.dump();
}

}  // namespace

// ---- recording ------------------------------------------------------------------------------

std::unique_ptr<RunRecorder> RunRecorder::Open(const std::string& path, World& world, uint64_t seed,
                                               const nlohmann::ordered_json& settings) {
    std::unique_ptr<RunRecorder> recorder(new RunRecorder(path, world));
    if (!recorder->out_) {
        std::cerr << "wrecklot: --record: cannot write '" << path << "'\n";
        return nullptr;
    }
    recorder->Write(RunRecording::HeaderLine(seed, settings, PreferencesText(world.preferences())));
    if (Input* input = Input::Of(world)) input->SetRecorder(recorder.get());
    return recorder;
}

// out_ opens from the member path_, as the parameter has been moved from; this relies on path_
// being declared before out_.
RunRecorder::RunRecorder(std::string path, World& world) : path_(std::move(path)), out_(path_), world_(world) {}

// Input holds a plain pointer to this recorder, so it is cleared here; the world must still be
// alive at this point.
RunRecorder::~RunRecorder() {
    if (Input* input = Input::Of(world_)) input->SetRecorder(nullptr);
}

void RunRecorder::Write(const nlohmann::ordered_json& line) {
    out_ << line.dump() << '\n';
    out_.flush();  // a run that dies leaves every line it wrote
}

void RunRecorder::BeginFrame(long frame, float dt) {
    frame_ = frame;
    // A steady run writes its frame time once. dt_ starts at -1, which no positive time equals, so
    // frame 0 gets its line.
    if (dt == dt_) return;
    dt_ = dt;
    Write(RunRecording::EventLine(frame, {.kind = RunRecording::Event::Kind::FrameTime, .dt = dt}));
}

void RunRecorder::OnFed(const Input::Fed& fed) {
    Write(RunRecording::EventLine(frame_, {.kind = RunRecording::Event::Kind::Feed, .fed = fed}));
}

void RunRecorder::Focus(bool hasFocus) {
    Write(RunRecording::EventLine(frame_, {.kind = RunRecording::Event::Kind::Focus, .focus = hasFocus}));
}

void RunRecorder::AdClosed() { Write(RunRecording::EventLine(frame_, {.kind = RunRecording::Event::Kind::AdClose})); }

void RunRecorder::EndFrame(const World& world, long frame) {
    // Feeds that arrive between frames reach the next one.
    frame_ = frame + 1;
    // Counting from 0, the sums fall after frames 59, 119 and so on.
    if ((frame + 1) % kChecksumEvery == 0) Write(RunRecording::SumLine(frame, WorldChecksum(world)));
}

void RunRecorder::End(long frames, const std::string& exit) { Write(RunRecording::EndLine(frames, exit)); }

// ---- replaying ------------------------------------------------------------------------------

float RunReplayer::BeginFrame(World& world, long frame) {
    const auto found = recording_.events.find(frame);
    // With no events, the last frame time read still holds, matching the recorder, which writes
    // only changes.
    if (found == recording_.events.end()) return dt_;
    Input* input = Input::Of(world);
    for (const RunRecording::Event& event : found->second) {
        switch (event.kind) {
            case RunRecording::Event::Kind::FrameTime: dt_ = event.dt; break;
            case RunRecording::Event::Kind::Feed:
                if (input) input->Feed(event.fed);
                break;
            case RunRecording::Event::Kind::Focus: world.SetFocus(event.focus); break;
            case RunRecording::Event::Kind::AdClose:
                if (auto* ads = dynamic_cast<SimulatedAdService*>(world.GetModule<AdService>())) ads->Close();
                break;
        }
    }
    return dt_;
}

bool RunReplayer::EndFrame(const World& world, long frame) {
    if (divergedAt_) return false;
    const auto expected = recording_.sums.find(frame);
    // The checksum is computed only for frames that have a recorded one; the others count as
    // agreeing.
    if (expected == recording_.sums.end() || expected->second == WorldChecksum(world)) return true;
    divergedAt_ = frame;
    // Whole division counts seconds from 0: frame 119 is in second 1.
    Log::Error("replay: the run leaves its recording in second {} (frame {})", frame / kChecksumEvery, frame);
    return false;
}

// ---- a window session's own recording -------------------------------------------------------

std::string NewSessionRecording(const std::string& dataFolder) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = fs::path(dataFolder) / "recordings";
    fs::create_directories(folder, error);
    if (error) return {};
    std::vector<fs::path> earlier;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".wlrun") earlier.push_back(entry.path());
    }
    // The names start with the UTC time, so their order is their age.
    std::sort(earlier.begin(), earlier.end());
    constexpr size_t kKeep = 2;
    // Adding kKeep to i avoids an unsigned subtraction that would wrap with fewer than two files.
    // With five earlier files, i runs from 0 to 2 and the newest two stay.
    for (size_t i = 0; i + kKeep < earlier.size(); ++i) fs::remove(earlier[i], error);
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // tm_year counts from 1900 and tm_mon from 0. The zero padding makes text order equal time
    // order, and the process id separates sessions begun in the same second.
    return (folder / fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}-{}.wlrun", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                                 utc.tm_hour, utc.tm_min, utc.tm_sec, getpid()))
        .string();
}

}  // namespace wl
