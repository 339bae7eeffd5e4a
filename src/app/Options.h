#pragma once
// Options: what the command line asked for.

#include "platform/services/SimulatedAdService.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wl {

struct Options {
    bool headless = false;
    std::optional<double> seconds;  // stop after this much game time
    std::string dataDir;            // empty: the default folder
    std::optional<uint64_t> seed;
    std::string reportPath;         // "-" for stdout
    std::string scene;              // after boot, load this scene instead of the stored one
    int windowWidth = 540;          // --window WxH (portrait by default, as on a phone)
    int windowHeight = 960;
    bool fullscreen = false;
    std::string screenshotPath;     // window: save a PNG after --seconds and exit
    bool bench = false;             // print frame-time statistics at exit
    bool autoplay = false;          // the autopilot plays, through the same touch path as a finger
    std::optional<int> levels;      // with --autoplay: stop after this many completed levels
    AdFill ads = AdFill::Ready;     // --ads: fill of the simulated advert network
    std::string privacyPolicyUrl;   // --privacy-policy (empty: the stored setting)
    std::string audioFile;          // --audio-file: the mixed sound goes to this WAV file
    std::string assetsDir;          // --assets: the game's data folder (empty: found by itself)
};

/// Parses argv; returns the exit code to stop with (0 for --help) or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace wl
