#include "app/HeadlessRunner.h"

#include "app/FrameStats.h"
#include "app/StagingScenes.h"

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/FilePreferences.h"
#include "platform/services/SimulatedAdService.h"
#include "platform/services/SimulatedHaptics.h"
#include "platform/services/SimulatedReviewService.h"
#if WRECKLOT_HAS_GAME
#include "app/Autopilot.h"
#include "app/PlayTally.h"
#include "content/Content.h"
#include "core/GameController.h"
#endif

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace wl {
namespace {

std::atomic<bool> stopRequested{false};

void OnStopSignal(int) { stopRequested = true; }

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

int HeadlessRunner::Run() {
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);

    const uint64_t seed = options_.seed.value_or(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    WorldSettings settings;
    settings.seed = seed;
    settings.preferences = std::make_unique<FilePreferences>(
        options_.dataDir.empty() ? FilePreferences::DefaultFolder() : std::filesystem::path(options_.dataDir));
    World world(std::move(settings));
    FrameStats stats;  // --bench
    // The engine's modules as a headless run needs them: no sound device, adverts that close by
    // themselves, haptic pulses that are only counted. The autopilot feeds the input step.
    world.AddModule(std::make_unique<FrameStats::Stopwatch>(stats, true));  // --bench: times the physics step
    world.EmplaceModule<Physics>();
    world.EmplaceModule<Navigation>();
    world.AddModule(std::make_unique<FrameStats::Stopwatch>(stats, false));
#if WRECKLOT_HAS_GAME
    if (options_.autoplay) world.EmplaceModule<Autopilot>();  // before Input: it feeds this frame's step
    PlayTally& tally = world.EmplaceModule<PlayTally>();
#endif
    world.EmplaceModule<Input>();
    world.EmplaceModule<Audio>();
    SimulatedAdSettings ads;
    ads.seed = seed;
    world.AddModule<AdService>(std::make_unique<SimulatedAdService>(ads));
    world.AddModule<Haptics>(std::make_unique<SimulatedHaptics>());
    world.AddModule<ReviewService>(std::make_unique<SimulatedReviewService>());
#if WRECKLOT_HAS_GAME
    try {
        RegisterContent(world, ContentSettings{.startScene = options_.scene});
    } catch (const std::exception& error) {
        // A broken level file stops start-up: it names the file and the fault.
        std::cerr << "wrecklot: " << error.what() << "\n";
        return 2;
    }
    RegisterStagingScenes(world.scenes());  // after the game's scenes, so their build positions stay
    if (!options_.scene.empty() && !world.scenes().Has(options_.scene)) {
        std::cerr << "wrecklot: --scene: there is no scene called '" << options_.scene << "'\n";
        return 2;
    }
    world.LoadScene("Boot");
#endif

    const auto wallStart = std::chrono::steady_clock::now();
    const long frames = options_.seconds ? static_cast<long>(*options_.seconds * 60.0 + 0.5) : -1;
    std::string exit = "time";
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        if (stopRequested) {
            exit = "done";
            break;
        }
        stats.BeginTick();
        world.Tick(kFrame);
        stats.EndTick();
        stats.EndFrame();
#if WRECKLOT_HAS_GAME
        if (options_.autoplay && options_.levels && tally.levelsCompleted() >= *options_.levels) {
            exit = "done";
            break;
        }
#endif
    }
    if (stopRequested) world.SetFocus(false);
    world.Quit();
    if (options_.bench) stats.Print(std::cout);

    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!options_.reportPath.empty()) {
        nlohmann::ordered_json report;
        report["scene"] = world.sceneName();
#if WRECKLOT_HAS_GAME
        // The live controller knows the money still ticking in; without one the store has the last word.
        const GameController* controller = GameController::Instance.Get();
        report["level"] = controller ? controller->level : world.preferences().GetInt("level", 1);
        report["lastScene"] = world.preferences().GetInt("lastScene", 0);
        report["cash"] = controller ? controller->cash : world.preferences().GetInt("cash", 0);
        report["levelsCompleted"] = tally.levelsCompleted();
        report["vehiclesDelivered"] = tally.vehiclesDelivered();
        // The level's totalVehicles and cantVehicles at exit.
        report["lotTotal"] = controller ? controller->totalVehicles : 0;
        report["lotLeft"] = controller ? controller->cantVehicles : 0;
#endif
        report["frames"] = world.time().frameCount();
        report["gameSeconds"] = world.time().time();
        report["wallSeconds"] = wallSeconds;
        report["seed"] = seed;
        report["exit"] = exit;
        report["errors"] = Log::Errors();
        const std::string text = report.dump();
        if (options_.reportPath == "-") {
            std::cout << text << std::endl;
        } else {
            std::ofstream out(options_.reportPath);
            out << text << '\n';
            if (!out) {
                Log::Error("cannot write the report to '{}'", options_.reportPath);
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace wl
