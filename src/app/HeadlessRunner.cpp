#include "app/HeadlessRunner.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/FilePreferences.h"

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

    const auto wallStart = std::chrono::steady_clock::now();
    const long frames = options_.seconds ? static_cast<long>(*options_.seconds * 60.0 + 0.5) : -1;
    std::string exit = "time";
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        if (stopRequested) {
            exit = "done";
            break;
        }
        world.Tick(kFrame);
    }
    if (stopRequested) world.SetFocus(false);
    world.Quit();

    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!options_.reportPath.empty()) {
        nlohmann::ordered_json report;
        report["scene"] = world.sceneName();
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
