/*
 * Fills Options from two sources: the command line, and the settings stored with a recorded run.
 * Parsing binds each flag to a field, so a flag left out keeps the default already there.
 * RunSettings turns the choices that shape play into JSON, and ApplyRunSettings reads the same
 * keys back over the options, so a key added to one needs its counterpart in the other.
 * AsksConsent ties them together: its answer is recorded as a plain yes or no, which then
 * overrides its own rule on replay.
 */
#include "app/Options.h"

#include "platform/services/Browser.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace wl {

// The options are written in place during parsing, so when an exit code comes back they may
// already be partly or wholly changed.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App app{"Wrecklot: clear the scrap lot, stack the wrecks, crush them for cash."};
    app.add_flag("--headless", options.headless, "no window, no GL, no audio device; frames run as fast as they compute");
    // Zero is accepted and differs from leaving the flag out: the headless loop then runs 0
    // frames, whereas an unset value gives it no time limit.
    app.add_option("--seconds", options.seconds, "stop after T seconds of game time")->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", options.dataDir, "where the preferences file lives (default $XDG_DATA_HOME/wrecklot)");
    app.add_option("--seed", options.seed, "random seed (default: from the clock; printed in the report)");
    app.add_option("--report", options.reportPath, "at exit, write a JSON summary to FILE, or - for standard output");
    app.add_option("--scene", options.scene, "load this scene instead of the stored one, without the splash's wait (--seconds counts from the level)");
    std::string window;
    app.add_option("--window", window, "window size in pixels, WxH (default 540x960)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                int w = 0, h = 0;
                char x = 0, rest = 0;
                // Exactly three conversions must succeed. "540x960" gives 3, "540x" gives 2, and
                // "540x960p" gives 4 because the last %c catches the trailing character.
                if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 64 ||
                    h < 64 || w > 16384 || h > 16384) {
                    return "expected WxH with each side from 64 to 16384, such as 540x960";
                }
                // An empty string tells CLI11 that the value is accepted; any other text is the
                // error message.
                return {};
            },
            "WxH"));
    app.add_flag("--fullscreen", options.fullscreen, "fill the screen");
    app.add_option("--screenshot", options.screenshotPath, "window: save a PNG after --seconds T (default 1) and exit");
    app.add_flag("--bench", options.bench, "print frame-time statistics at exit");
    app.add_flag("--autoplay", options.autoplay, "the autopilot plays (through the same input path as a finger)");
    app.add_option("--levels", options.levels, "with --autoplay: stop after N completed levels (a run that delivers, buys and completes nothing for 300 s of game time ends as \"stuck\", status 3)")->check(CLI::Range(1, 1000000));
    // CLI11 fills this text, which becomes the enum after parsing. Starting from the current value
    // lets an absent flag convert back to the same fill.
    std::string ads = ToString(options.ads);
    app.add_option("--ads", ads, "fill of the simulated advert network: ready, none or flaky (default ready)")
        ->check(CLI::IsMember({ToString(AdFill::Ready), ToString(AdFill::None), ToString(AdFill::Flaky)}));
    app.add_option("--privacy-policy", options.privacyPolicyUrl,
                   "the privacy-policy address given to the advert network (default: the stored setting \"privacyPolicyUrl\")")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return Browser::IsWebAddress(text) ? std::string() : "expected an http:// or https:// web address";
            },
            "URL"));
    app.add_option("--audio-file", options.audioFile,
                   "write the game's sound to FILE.wav (16-bit PCM, 48 kHz stereo) as it plays, instead of a sound device");
    app.add_option("--assets", options.assetsDir,
                   "the folder of the game's data (levels/...); default: share/wrecklot beside the program, then the build tree")
        ->check(CLI::ExistingDirectory);
    app.add_option("--record", options.recordPath,
                   "write what reproduces this run exactly (settings, seed, starting preferences, frame times, every input) to FILE");
    app.add_option("--timeline", options.timelinePath,
                   "write one JSON line per second of game time to FILE: cash, level, scene, lot, deliveries by the player, the "
                   "workers and each machine, upgrades bought, adverts shown, bonus levels (scripts/balance charts them)");
    app.add_option("--replay", options.replayPath,
                   "play a recorded run again, headless or in the window, and check it step for step against the recording "
                   "(its preferences start in --data-dir, which must hold none, or in a new temporary folder)")
        ->check(CLI::ExistingFile);
    try {
        app.parse(argc, argv);
        options.ads = ParseAdFill(ads).value_or(AdFill::Ready);
        // The validator has already vetted the text, so the separator is skipped unread. Without
        // --window the default size stays.
        if (!window.empty()) std::sscanf(window.c_str(), "%d%*c%d", &options.windowWidth, &options.windowHeight);
        // Tested after parsing, when both flags are known whatever their order. The exception is a
        // ParseError too, so it leaves through the same catch as a bad flag.
        if (!options.screenshotPath.empty() && options.headless) {
            throw CLI::ValidationError("--screenshot", "needs the window; it cannot be used with --headless");
        }
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    return std::nullopt;
}

nlohmann::ordered_json RunSettings(const Options& options, bool adsCloseBySelf) {
    nlohmann::ordered_json settings;
    settings["autoplay"] = options.autoplay;
    // Written only when set, so a missing key means no level limit was given.
    if (options.levels) settings["levels"] = *options.levels;
    settings["ads"] = ToString(options.ads);
    settings["scene"] = options.scene;
    settings["adsCloseBySelf"] = adsCloseBySelf;
    // Stores the decision, not its inputs, because headless is not recorded. A window run that
    // asked still asks when replayed with --headless.
    settings["askConsent"] = AsksConsent(options);
    if (!options.privacyPolicyUrl.empty()) settings["privacyPolicy"] = options.privacyPolicyUrl;
    return settings;
}

bool AsksConsent(const Options& options) {
    // A replayed answer wins outright. Otherwise --headless alone gives false, --headless
    // --autoplay gives true, and adding --scene makes it false again.
    return options.askConsent.value_or(options.scene.empty() && (options.autoplay || !options.headless));
}

// The fallbacks cover missing keys only; a value of the wrong type makes the JSON library throw.
void ApplyRunSettings(const nlohmann::ordered_json& settings, Options& options) {
    options.autoplay = settings.value("autoplay", false);
    // The check must come first: reading an absent key through a const JSON object is undefined.
    if (settings.contains("levels")) options.levels = settings["levels"].get<int>();
    options.ads = ParseAdFill(settings.value("ads", "ready")).value_or(AdFill::Ready);
    options.scene = settings.value("scene", "");
    options.adsCloseBySelf = settings.value("adsCloseBySelf", true);
    // Recordings made before the boot asked for consent never showed it.
    options.askConsent = settings.value("askConsent", false);
    options.privacyPolicyUrl = settings.value("privacyPolicy", "");
    // The recording says when the run ends.
    options.seconds.reset();
}

}  // namespace wl
