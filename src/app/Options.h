#pragma once
// Options: what the command line asked for.

#include "platform/services/SimulatedAdService.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace wl {

struct RunRecording;

struct Options {
    bool headless = false;
    std::optional<double> seconds;  // stop after this much game time
    std::string dataDir;            // empty: the default folder
    std::optional<uint64_t> seed;
    std::string reportPath;         // "-" for stdout
    std::string scene;              // load this scene instead of the stored one, without the splash's wait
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
    std::string recordPath;         // --record: write what reproduces this run to FILE
    std::string replayPath;         // --replay: play a recorded run again
    std::string timelinePath;       // --timeline: a line of the run's economy per game second
    std::optional<bool> adsCloseBySelf;  // set by a replay: as the recorded run's adverts did
    std::optional<bool> askConsent;      // set by a replay: as the recorded run's boot did
    std::shared_ptr<const RunRecording> replay;  // the recording --replay plays (see PrepareReplay)
};

/// The recorded settings that shape a run (for --record), and the options a replay takes from them.
nlohmann::ordered_json RunSettings(const Options& options, bool adsCloseBySelf);
/// Whether the boot asks for consent: in a window or with the autopilot (whose finger accepts
/// it), not when a scene is named on the command line, and never in a headless run with no one
/// to tap it.
bool AsksConsent(const Options& options);
void ApplyRunSettings(const nlohmann::ordered_json& settings, Options& options);

/// Parses argv; returns the exit code to stop with (0 for --help) or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace wl
