#pragma once
// GameSession: what the headless and the window runners share. It builds the world with the
// engine's modules in frame order (bench stopwatches around physics and navigation, the autopilot
// before input, then input, audio, adverts, haptics, review), registers the game's content, picks
// the first scene, and writes the report at exit. Each runner only says how sound and adverts
// reach the player (a device or silence; adverts that close by themselves or wait for a button).

#include "app/FrameStats.h"
#include "app/Options.h"
#include "app/RunTape.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace wl {

class Haptics;

struct SessionDevices {
    /// The sound output; nullptr is silence.
    std::unique_ptr<AudioBackend> audio;
    /// Adverts end by themselves (headless, or when the autopilot plays and cannot press close).
    bool adsCloseBySelf = true;
    /// A chance to hook the haptic pulses (the window turns them into a screen shake).
    std::function<void(Haptics&)> onHaptics;
};

class GameSession {
public:
    /// While the session lives, log lines carry the frame they were written in ("[info] [frame
    /// 312] ..."), so what a run did can be set against its frames (and its --audio-file).
    GameSession(const Options& options, FrameStats& stats, SessionDevices devices);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// --audio-file: a backend writing the sound to `path`, or nullptr (the reason on stderr).
    static std::unique_ptr<AudioBackend> OpenAudioFile(const std::string& path);

    World& world() { return *world_; }
    uint64_t seed() const { return seed_; }

    /// Registers the content and asks for the first scene. Returns the exit code to stop with when
    /// start-up fails (a broken level file, an unknown --scene), with the reason on stderr.
    std::optional<int> Start();
    // ---- --record and --replay -------------------------------------------------------------
    /// Before frame `frame`: the frame time to run it with (a replay's own, after feeding what
    /// reached it; otherwise `dt`, recorded when --record asks).
    float BeginFrame(long frame, float dt);
    /// After frame `frame`: false when a replay has left its recording.
    bool EndFrame(long frame);
    /// A replay has played its whole recording after `frames` frames.
    bool ReplayFinished(long frames) const { return replayer_ && replayer_->Finished(frames); }
    /// The recorded exit of a replayed run ("" otherwise).
    std::string ReplayExit() const { return replayer_ ? replayer_->recording().exit : std::string(); }
    /// The app went away or came back / an advert's close button: kept by a recording.
    void RecordFocus(bool hasFocus);
    void RecordAdClosed();
    /// The run ended after `frames` frames with `exit`.
    void EndRecording(long frames, const std::string& exit);
    /// Where this run is being recorded ("" when it is not).
    std::string recordingPath() const { return recorder_ ? recorder_->path() : std::string(); }

    /// --autoplay with --levels N: N levels are done.
    bool LevelsDone() const;
    /// --autoplay: nothing has been delivered, bought or completed for a long while (see StuckWatch).
    bool Stuck() const;

    /// The process exit status of a run stopped as stuck.
    static constexpr int kStuckExitCode = 3;
    /// ... and of a replay that left its recording.
    static constexpr int kDivergedExitCode = 4;

    /// The report of design.md's command line, for `exit`: "done" (the levels asked for), "time"
    /// (--seconds ran out), "signal" (SIGTERM or SIGINT), "stuck" (see Stuck()) or "error".
    nlohmann::ordered_json Report(const std::string& exit, double wallSeconds) const;
    /// Writes it to a file or, for "-", to stdout; false (logged) when the file cannot be written.
    static bool WriteReport(const std::string& path, const nlohmann::ordered_json& report);

private:
    const Options& options_;
    bool adsCloseBySelf_;
    uint64_t seed_;
    std::unique_ptr<World> world_;
    Log::Sink previousSink_;
    std::unique_ptr<RunRecorder> recorder_;
    std::unique_ptr<RunReplayer> replayer_;
};

/// --replay: reads the recording, takes its settings and seed into `options` and starts its
/// preferences in the data folder (a new temporary one when none is given). Nothing, with the
/// reason on stderr, when the file is no recording or the folder already holds preferences.
std::optional<RunRecording> PrepareReplay(Options& options);

}  // namespace wl
