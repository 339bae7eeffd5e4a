#pragma once
// RunTape: the runners' side of --record and --replay (the file is RunRecording.h).
//
//   Recording: every frame time, every feed from outside the frame, focus changes and an
//   advert's close button are written before the frame they reach; a checksum of the world after
//   every 60th frame; the exit at the end.
//   Replaying: the same run again from the recording: its frame times and feeds before each frame,
//   its checksums compared after each 60th. The first frame whose checksum differs ends the replay
//   as "diverged", naming the second it happened in.
//
// A runner makes one of each kind at the most; both know nothing of windows or GL.

#include "app/RunRecording.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace wl {

class World;

class RunRecorder final : public Input::Recorder {
public:
    /// Starts writing `path`; nothing (the reason on stderr) when it cannot be written.
    static std::unique_ptr<RunRecorder> Open(const std::string& path, World& world, uint64_t seed,
                                             const nlohmann::ordered_json& settings);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    const std::string& path() const { return path_; }

    /// Before frame `frame` runs with `dt`.
    void BeginFrame(long frame, float dt);
    void Focus(bool hasFocus);
    void AdClosed();
    /// After frame `frame`.
    void EndFrame(const World& world, long frame);
    /// The run ended after `frames` frames with `exit`.
    void End(long frames, const std::string& exit);

    void OnFed(const Input::Fed& fed) override;

private:
    RunRecorder(std::string path, World& world);
    void Write(const nlohmann::ordered_json& line);

    std::string path_;
    std::ofstream out_;
    World& world_;
    long frame_ = 0;  // the frame the next feeds reach
    float dt_ = -1.0f;
};

class RunReplayer {
public:
    explicit RunReplayer(RunRecording recording) : recording_(std::move(recording)) {}

    const RunRecording& recording() const { return recording_; }
    /// Feeds what reached frame `frame` in the recording and returns its frame time.
    float BeginFrame(World& world, long frame);
    /// Compares the world with the recording after frame `frame`; false from the first frame
    /// whose checksum differs (see divergedAt).
    bool EndFrame(const World& world, long frame);
    /// The recorded run is over after `frames` frames.
    bool Finished(long frames) const { return recording_.endFrame >= 0 && frames >= recording_.endFrame; }
    /// The frame where the replay left the recording, if it did.
    std::optional<long> divergedAt() const { return divergedAt_; }

private:
    RunRecording recording_;
    float dt_ = 1.0f / 60.0f;
    std::optional<long> divergedAt_;
};

/// A new file for a window session's own recording under `<data folder>/recordings`, keeping the
/// two newest earlier ones (so the last three sessions can be replayed); "" when the folder cannot
/// be made.
std::string NewSessionRecording(const std::string& dataFolder);

/// A checksum goes into the recording after every this many frames (a second at 60 per second).
constexpr long kChecksumEvery = 60;

}  // namespace wl
