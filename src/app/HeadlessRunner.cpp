#include "app/HeadlessRunner.h"

#include "app/FrameStats.h"
#include "app/GameSession.h"
#include "app/StopSignal.h"
#include "platform/audio/SilentBackend.h"
#include "platform/core/World.h"

#include <chrono>
#include <iostream>

namespace wl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

int HeadlessRunner::Run() {
    const StopSignal signal;

    FrameStats stats(options_.bench);
    // No sound device (silence, or the --audio-file), adverts that close by themselves, haptic
    // pulses that are only counted.
    SessionDevices devices;
    if (options_.audioFile.empty()) {
        // Nobody hears it: the voices keep their time, but no sound is made or mixed.
        devices.audio = std::make_unique<SilentBackend>(SilentBackend::kSampleRate, SilentBackend::Mixing::TimingOnly);
    } else if (!(devices.audio = GameSession::OpenAudioFile(options_.audioFile))) {
        return 2;
    }
    GameSession session(options_, stats, std::move(devices));
    if (std::optional<int> failed = session.Start()) return *failed;
    World& world = session.world();
    world.quality().drawn = false;

    const auto wallStart = std::chrono::steady_clock::now();
    const long frames = options_.seconds ? static_cast<long>(*options_.seconds * 60.0 + 0.5) : -1;
    std::string exit = "time";
    long ran = 0;  // frames run so far
    while (frames < 0 || ran < frames) {
        if (signal.requested()) {
            exit = "signal";
            break;
        }
        if (session.ReplayFinished(ran)) {
            exit = session.ReplayExit();
            break;
        }
        stats.BeginTick();
        world.Tick(session.BeginFrame(ran, kFrame));
        stats.EndTick();
        stats.EndFrame();
        const bool onTrack = session.EndFrame(ran);
        ++ran;
        if (!onTrack) {
            exit = "diverged";
            break;
        }
        if (session.LevelsDone()) {
            exit = "done";
            break;
        }
        if (session.Stuck()) {
            exit = "stuck";
            break;
        }
    }
    session.EndRecording(ran, exit);
    // A signal is the phone app sent away, then closed: it saves on the focus loss.
    if (exit == "signal") world.SetFocus(false);
    world.Quit();
    if (options_.bench) stats.Print(std::cout);

    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!options_.reportPath.empty() && !GameSession::WriteReport(options_.reportPath, session.Report(exit, wallSeconds))) {
        return 1;
    }
    if (exit == "diverged") return GameSession::kDivergedExitCode;
    return exit == "stuck" ? GameSession::kStuckExitCode : 0;
}

}  // namespace wl
