#include "app/WindowRunner.h"

#include "app/FrameStats.h"
#include "app/GameSession.h"
#include "app/StopSignal.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/SceneLabels.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/UiRenderer.h"
#include "platform/services/SimulatedHaptics.h"
#include "platform/window/AdOverlay.h"
#include "platform/window/DebugPanel.h"
#include "platform/window/EventPump.h"
#include "platform/window/FramePacer.h"
#include "platform/window/ImGuiLayer.h"
#include "platform/window/SdlAudioBackend.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <chrono>
#include <iostream>

namespace wl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

enum class LoopExit { Running, Closed, Signal, Done, Stuck, Time, Screenshot, Replayed, Diverged, Error };

const char* ExitName(LoopExit exit) {
    switch (exit) {
        case LoopExit::Closed:
        case LoopExit::Done:
            return "done";
        case LoopExit::Signal:
            return "signal";
        case LoopExit::Stuck:
            return "stuck";
        case LoopExit::Diverged:
            return "diverged";
        case LoopExit::Screenshot:
        case LoopExit::Time:
            return "time";
        default:
            return "error";
    }
}

}  // namespace

int WindowRunner::Run() {
    using Clock = std::chrono::steady_clock;
    const auto wallStart = Clock::now();
    // --audio-file: the sound goes to the file instead of the device, mixed frame by frame as it plays.
    std::unique_ptr<AudioBackend> audioFile;
    if (!options_.audioFile.empty() && !(audioFile = GameSession::OpenAudioFile(options_.audioFile))) return 2;
    Window window;
    WindowSettings windowSettings;
    windowSettings.width = options_.windowWidth;
    windowSettings.height = options_.windowHeight;
    windowSettings.fullscreen = options_.fullscreen;
    if (!window.Open(windowSettings)) return 1;
    const StopSignal signal;  // after SDL's start-up, which installs handlers of its own
    int exitCode = 0;
    {
        Renderer renderer;
        ImGuiLayer imgui;
        if (!renderer.Init() || !imgui.Init(window)) {
            Log::Error("the renderer cannot start on this GL driver");
            return 1;
        }
        DebugPanel panel;
        AdOverlay adOverlay;
        UiRenderer ui(imgui.fonts());
        SceneLabels sceneLabels(ui);
        if (sceneLabels.Init()) renderer.SetSceneLabels(&sceneLabels);
        EventPump events(window, imgui, panel);
        FramePacer pacer;
        FrameStats stats;

        // Real sound, adverts that wait for their close button (unless the autopilot plays: it
        // cannot press it), haptic pulses as a screen shake.
        SessionDevices devices;
        devices.audio = audioFile ? std::move(audioFile) : std::make_unique<SdlAudioBackend>();
        devices.adsCloseBySelf = options_.autoplay;
        devices.onHaptics = [](Haptics& haptics) {
            haptics.AddListener([](HapticPulse pulse) {
                if (Camera* camera = Camera::main()) {
                    if (pulse == HapticPulse::Light) {
                        camera->Shake(0.04f, 0.12f);
                    } else {
                        camera->Shake(0.1f, 0.2f);
                    }
                }
            });
        };
        GameSession session(options_, stats, std::move(devices));
        World& world = session.world();
        LoopExit exit = LoopExit::Running;
        if (std::optional<int> failed = session.Start()) {
            exit = LoopExit::Error;
            exitCode = *failed;
        }

        Log::Info("window: F1 shows the debug panel");
        panel.SetRecordingPath(session.recordingPath());
        const bool repeatable = !options_.screenshotPath.empty() || options_.bench;
        const double screenshotAt = options_.seconds.value_or(1.0);
        long ran = 0;  // frames run so far
        while (exit == LoopExit::Running) {
            pacer.Wait(repeatable ? 0 : world.quality().targetFrameRate);

            const bool hadFocus = events.hasFocus();
            if (!events.Pump(world)) exit = LoopExit::Closed;
            if (events.hasFocus() != hadFocus) session.RecordFocus(events.hasFocus());
            if (signal.requested()) exit = LoopExit::Signal;
            if (session.ReplayFinished(ran)) exit = LoopExit::Replayed;
            if (exit != LoopExit::Running) break;

            const float measured = repeatable ? kFrame : std::clamp(pacer.lastFrameSeconds(), 0.0f, 0.1f);
            stats.BeginTick();
            world.Tick(session.BeginFrame(ran, measured > 0 ? measured : kFrame));
            stats.EndTick();
            if (!session.EndFrame(ran)) exit = LoopExit::Diverged;
            ++ran;

            const auto renderStart = Clock::now();
            const glm::ivec2 size = window.drawableSize();
            if (size.x > 0 && size.y > 0) {  // nothing to draw while minimised
                renderer.Render(world, size.x, size.y);
                imgui.NewFrame();
                ui.Draw(world, renderer.camera());
                if (adOverlay.Draw(size.x, size.y)) session.RecordAdClosed();
                panel.Draw(world, renderer.camera(), renderer.stats(), pacer.lastFrameSeconds());
                imgui.Render();
            }

            const double gameTime = world.time().time();
            if (!options_.screenshotPath.empty() && gameTime + 1e-6 >= screenshotAt) {
                exit = SaveScreenshot(options_.screenshotPath, size.x, size.y) ? LoopExit::Screenshot : LoopExit::Error;
            } else if (options_.seconds && gameTime + 1e-6 >= *options_.seconds) {
                exit = LoopExit::Time;
            }
            if (exit == LoopExit::Running && session.LevelsDone()) exit = LoopExit::Done;
            if (exit == LoopExit::Running && session.ReplayFinished(ran)) exit = LoopExit::Replayed;
            if (exit == LoopExit::Running && session.Stuck()) exit = LoopExit::Stuck;
            window.Swap();
            stats.AddRender(std::chrono::duration<double>(Clock::now() - renderStart).count());
            const QualitySettings& quality = world.quality();
            stats.EndFrame(
                fmt::format("shadows {}, anti-aliasing {}", quality.shadows ? "on" : "off",
                            renderer.stats().samples > 0 ? fmt::format("{}x", renderer.stats().samples) : "off"));
        }

        const std::string exitName = exit == LoopExit::Replayed ? session.ReplayExit() : ExitName(exit);
        session.EndRecording(ran, exitName);
        // Closing the window is the phone app sent away, then closed.
        if ((exit == LoopExit::Closed || exit == LoopExit::Signal) && events.hasFocus()) world.SetFocus(false);
        world.Quit();
        if (exit == LoopExit::Error && exitCode == 0) exitCode = 1;
        if (exit == LoopExit::Stuck) exitCode = GameSession::kStuckExitCode;
        if (exit == LoopExit::Diverged) exitCode = GameSession::kDivergedExitCode;

        if (options_.bench) stats.Print(std::cout);
        if (!options_.reportPath.empty()) {
            const double wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
            if (!GameSession::WriteReport(options_.reportPath, session.Report(exitName, wallSeconds))) exitCode = 1;
        }
        renderer.SetSceneLabels(nullptr);
        imgui.Shutdown();
    }
    window.Close();
    return exitCode;
}

}  // namespace wl
