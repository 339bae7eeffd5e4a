#include "app/WindowRunner.h"

#include "app/FrameStats.h"
#include "app/StagingScenes.h"
#if WRECKLOT_HAS_GAME
#include "app/Autopilot.h"
#include "app/PlayTally.h"
#include "content/Content.h"
#include "core/GameController.h"
#endif
#include "platform/audio/Audio.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/FilePreferences.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/UiRenderer.h"
#include "platform/services/SimulatedAdService.h"
#include "platform/services/SimulatedHaptics.h"
#include "platform/services/SimulatedReviewService.h"
#include "platform/window/AdOverlay.h"
#include "platform/window/DebugPanel.h"
#include "platform/window/EventPump.h"
#include "platform/window/FramePacer.h"
#include "platform/window/ImGuiLayer.h"
#include "platform/window/SdlAudioBackend.h"
#include "platform/window/Window.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>

namespace wl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

enum class LoopExit { Running, Closed, Done, Time, Screenshot, Error };

const char* ExitName(LoopExit exit) {
    switch (exit) {
        case LoopExit::Closed:
        case LoopExit::Done:
            return "done";
        case LoopExit::Screenshot:
        case LoopExit::Time:
            return "time";
        default:
            return "error";
    }
}

bool WriteReport(const std::string& path, const nlohmann::ordered_json& report) {
    const std::string text = report.dump();
    if (path == "-") {
        std::cout << text << std::endl;
        return true;
    }
    std::ofstream out(path);
    out << text << '\n';
    if (!out) {
        Log::Error("cannot write the report to '{}'", path);
        return false;
    }
    return true;
}

// The engine's modules as the window needs them: real sound, input from the window, adverts
// that wait for their close button (unless the autopilot plays: it cannot press it), haptic
// pulses as a screen shake. The same set as headless otherwise, in the same order.
void InstallWindowModules(World& world, const Options& options, uint64_t seed) {
#if WRECKLOT_HAS_GAME
    if (options.autoplay) world.EmplaceModule<Autopilot>();  // before Input: it feeds this frame's step
    world.EmplaceModule<PlayTally>();
#endif
    world.EmplaceModule<Input>();
    world.EmplaceModule<Audio>(std::make_unique<SdlAudioBackend>());
    SimulatedAdSettings ads;
    ads.seed = seed;
    ads.closesBySelf = options.autoplay;
    world.AddModule<AdService>(std::make_unique<SimulatedAdService>(ads));
    Haptics& haptics = world.AddModule<Haptics>(std::make_unique<SimulatedHaptics>());
    haptics.AddListener([](HapticPulse pulse) {
        if (Camera* camera = Camera::main()) {
            if (pulse == HapticPulse::Light)
                camera->Shake(0.04f, 0.12f);
            else
                camera->Shake(0.1f, 0.2f);
        }
    });
    world.AddModule<ReviewService>(std::make_unique<SimulatedReviewService>());
}

}  // namespace

int WindowRunner::Run() {
    using Clock = std::chrono::steady_clock;
    const auto wallStart = Clock::now();
    Window window;
    WindowSettings windowSettings;
    windowSettings.width = options_.windowWidth;
    windowSettings.height = options_.windowHeight;
    windowSettings.fullscreen = options_.fullscreen;
    if (!window.Open(windowSettings)) return 1;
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
        EventPump events(window, imgui, panel);
        FramePacer pacer;
        FrameStats stats;

        const uint64_t seed = options_.seed.value_or(static_cast<uint64_t>(Clock::now().time_since_epoch().count()));
        WorldSettings settings;
        settings.seed = seed;
        settings.preferences = std::make_unique<FilePreferences>(
            options_.dataDir.empty() ? FilePreferences::DefaultFolder() : std::filesystem::path(options_.dataDir));
        World world(std::move(settings));
        // The stopwatches bracket the physics step for --bench.
        world.AddModule(std::make_unique<FrameStats::Stopwatch>(stats, true));
        world.EmplaceModule<Physics>();
        world.EmplaceModule<Navigation>();
        world.AddModule(std::make_unique<FrameStats::Stopwatch>(stats, false));
        InstallWindowModules(world, options_, seed);

        LoopExit exit = LoopExit::Running;
#if WRECKLOT_HAS_GAME
        try {
            RegisterContent(world, ContentSettings{.startScene = options_.scene});
        } catch (const std::exception& error) {
            // A broken level file stops start-up: it names the file and the fault.
            Log::Error("{}", error.what());
            return 2;
        }
#endif
        RegisterStagingScenes(world.scenes());  // after the game's scenes, so their build positions stay
        if (!options_.scene.empty() && !world.scenes().Has(options_.scene)) {
            Log::Error("--scene: there is no scene called '{}'", options_.scene);
            exit = LoopExit::Error;
            exitCode = 2;  // as headless: a usage error
        } else if (IsStagingScene(options_.scene) || !world.scenes().Has("Boot")) {
            // Staging scenes stand alone: no boot, no game services.
            if (!options_.scene.empty())
                world.LoadScene(options_.scene);
            else if (world.scenes().count() > 0)
                world.LoadScene(0);
        } else {
            world.LoadScene("Boot");
        }

        Log::Info("window: F1 shows the debug panel");
        const bool repeatable = !options_.screenshotPath.empty() || options_.bench;
        const double screenshotAt = options_.seconds.value_or(1.0);
        while (exit == LoopExit::Running) {
            pacer.Wait(repeatable ? 0 : world.quality().targetFrameRate);

            if (!events.Pump(world)) exit = LoopExit::Closed;
            if (exit != LoopExit::Running) break;

            const float dt = repeatable ? kFrame : std::clamp(pacer.lastFrameSeconds(), 0.0f, 0.1f);
            stats.BeginTick();
            world.Tick(dt > 0 ? dt : kFrame);
            stats.EndTick();

            const auto renderStart = Clock::now();
            const glm::ivec2 size = window.drawableSize();
            if (size.x > 0 && size.y > 0) {  // nothing to draw while minimised
                renderer.Render(world, size.x, size.y);
                imgui.NewFrame();
                ui.Draw(world, renderer.camera());
                adOverlay.Draw(size.x, size.y);
                panel.Draw(world, renderer.camera(), renderer.stats(), pacer.lastFrameSeconds());
                imgui.Render();
            }

            const double gameTime = world.time().time();
            if (!options_.screenshotPath.empty() && gameTime + 1e-6 >= screenshotAt) {
                exit = SaveScreenshot(options_.screenshotPath, size.x, size.y) ? LoopExit::Screenshot : LoopExit::Error;
            } else if (options_.seconds && gameTime + 1e-6 >= *options_.seconds) {
                exit = LoopExit::Time;
            }
#if WRECKLOT_HAS_GAME
            if (const PlayTally* tally = world.GetModule<PlayTally>(); exit == LoopExit::Running && options_.autoplay &&
                                                                       options_.levels && tally &&
                                                                       tally->levelsCompleted() >= *options_.levels) {
                exit = LoopExit::Done;
            }
#endif
            window.Swap();
            stats.AddRender(std::chrono::duration<double>(Clock::now() - renderStart).count());
            const QualitySettings& quality = world.quality();
            stats.EndFrame(
                fmt::format("shadows {}, anti-aliasing {}", quality.shadows ? "on" : "off",
                            renderer.stats().samples > 0 ? fmt::format("{}x", renderer.stats().samples) : "off"));
        }

        // Closing the window is the phone app sent away, then closed.
        if (exit == LoopExit::Closed && events.hasFocus()) world.SetFocus(false);
        world.Quit();
        if (exit == LoopExit::Error && exitCode == 0) exitCode = 1;

        if (options_.bench) stats.Print(std::cout);
        if (!options_.reportPath.empty()) {
            nlohmann::ordered_json report;
            report["scene"] = world.sceneName();
#if WRECKLOT_HAS_GAME
            // As headless: the live controller knows the money still ticking in.
            const GameController* controller = GameController::Instance.Get();
            const PlayTally* tally = world.GetModule<PlayTally>();
            report["level"] = controller ? controller->level : world.preferences().GetInt("level", 1);
            report["lastScene"] = world.preferences().GetInt("lastScene", 0);
            report["cash"] = controller ? controller->cash : world.preferences().GetInt("cash", 0);
            report["levelsCompleted"] = tally ? tally->levelsCompleted() : 0;
            report["vehiclesDelivered"] = tally ? tally->vehiclesDelivered() : 0;
            report["lotTotal"] = controller ? controller->totalVehicles : 0;
            report["lotLeft"] = controller ? controller->cantVehicles : 0;
#endif
            report["frames"] = world.time().frameCount();
            report["gameSeconds"] = world.time().time();
            report["wallSeconds"] = std::chrono::duration<double>(Clock::now() - wallStart).count();
            report["seed"] = seed;
            report["exit"] = ExitName(exit);
            report["errors"] = Log::Errors();
            if (!WriteReport(options_.reportPath, report)) exitCode = 1;
        }
        imgui.Shutdown();
    }
    window.Close();
    return exitCode;
}

}  // namespace wl
