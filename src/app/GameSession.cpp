/*
 * Builds the world for one run, starts its first scene, and wraps each frame for recording and
 * replay. PrepareReplay, when used, must come before construction, because it writes the recorded
 * seed, settings and data folder into the options that the constructor reads. Start then opens the
 * outputs, registers the scenes and loads one. BeginFrame and EndFrame pass each frame through the
 * replayer and the recorder if there are any, and Report gathers the final figures from the world,
 * its modules and the preferences.
 */
#include "app/GameSession.h"

#include "app/StagingScenes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/WavFileBackend.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/FilePreferences.h"
#include "platform/services/SimulatedAdService.h"
#include "platform/services/SimulatedHaptics.h"
#include "platform/services/SimulatedReviewService.h"
#if WRECKLOT_HAS_GAME
#include "app/AssetFolder.h"
#include "app/Autopilot.h"
#include "app/PlayTally.h"
#include "app/StuckWatch.h"
#include "app/Timeline.h"
#include "content/Content.h"
#include "core/GameController.h"
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace wl {
namespace {

// A given seed is used as it is, 0 included; otherwise the clock's tick count makes runs differ.
// Report writes the chosen seed out, so such a run can be started again with it.
uint64_t ChooseSeed(const Options& options) {
    return options.seed.value_or(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

// Both the preferences and the navmesh cache are placed through this, so they share one folder.
std::filesystem::path DataFolder(const Options& options) {
    return options.dataDir.empty() ? FilePreferences::DefaultFolder() : std::filesystem::path(options.dataDir);
}

// The seed and the preferences go in through the settings, so the world has both from its
// construction on. The settings are moved because they own the preferences.
std::unique_ptr<World> MakeWorld(const Options& options, uint64_t seed) {
    WorldSettings settings;
    settings.seed = seed;
    settings.preferences = std::make_unique<FilePreferences>(DataFolder(options));
    return std::make_unique<World>(std::move(settings));
}

}  // namespace

// MakeWorld is given seed_, so seed_ has to be declared before world_ in the class: members are
// initialised in declaration order, whatever the order of this list. The modules are added in an
// order that matters, as the notes beside them say.
GameSession::GameSession(const Options& options, FrameStats& stats, SessionDevices devices)
    : options_(options),
      adsCloseBySelf_(options.adsCloseBySelf.value_or(devices.adsCloseBySelf)),
      seed_(ChooseSeed(options)),
      world_(MakeWorld(options, seed_)) {
    // An explicit option wins over the device's default. The result is written back so that the ad
    // settings further down use the same value that Start puts into the recording.
    devices.adsCloseBySelf = adsCloseBySelf_;
    World& world = *world_;
    // The sink holds a reference to the world for its frame count, so it must not outlive it; the
    // sink it replaces is kept for the destructor to put back.
    previousSink_ = Log::SetSink([&world](LogLevel level, std::string_view line) {
        Log::WriteToStderr(level, line, world.time().frameCount());
    });
    world.AddModule(std::make_unique<FrameStats::Stopwatch>(stats, true));  // --bench: times the physics step
    world.EmplaceModule<Physics>();
    // Beside the preferences, so a run on a data folder of its own (tests, replays) has its own.
    world.EmplaceModule<Navigation>().SetCacheFolder(DataFolder(options) / "cache" / "navmesh");
    // Closes the pair opened above: the physics step of every module added between the two counts
    // as physics time, so a module that should not be counted belongs outside them.
    world.AddModule(std::make_unique<FrameStats::Stopwatch>(stats, false));
#if WRECKLOT_HAS_GAME
    if (options.autoplay) world.EmplaceModule<Autopilot>(seed_);  // before Input: it feeds this frame's step
    PlayTally& tally = world.EmplaceModule<PlayTally>();
    if (options.autoplay) world.EmplaceModule<StuckWatch>(tally);  // after the tally: it reads its counts
#endif
    world.EmplaceModule<Input>();
    world.EmplaceModule<Audio>(std::move(devices.audio));
    SimulatedAdSettings ads;
    // Shares the run's seed, so a replay, which sets the recorded seed, gives the simulated ads
    // the same one.
    ads.seed = seed_;
    ads.fill = options.ads;
    ads.closesBySelf = devices.adsCloseBySelf;
    world.AddModule<AdService>(std::make_unique<SimulatedAdService>(ads));
    Haptics& haptics = world.AddModule<Haptics>(std::make_unique<SimulatedHaptics>());
    // The callback is optional. The world owns the haptics it is handed, so the reference is good
    // only as long as the session lives.
    if (devices.onHaptics) devices.onHaptics(haptics);
    world.AddModule<ReviewService>(std::make_unique<SimulatedReviewService>());
}

// A destructor's body runs before the members are destroyed, so the sink that refers to the world
// is gone while the world still exists.
GameSession::~GameSession() {
    // The stamp reads the world's clock: lines written while the world is torn down go unstamped.
    Log::SetSink(std::move(previousSink_));
}

// Returns null after printing the reason when the file cannot be written; the caller has to check
// for that.
std::unique_ptr<AudioBackend> GameSession::OpenAudioFile(const std::string& path) {
    auto file = std::make_unique<WavFileBackend>(path);
    if (!file->ok()) {
        std::cerr << "wrecklot: --audio-file: cannot write '" << path << "': " << file->error() << "\n";
        return nullptr;
    }
    return file;
}

// Returns nothing on success, or 2, after a failure, as the code to exit with. Each step that can
// fail comes before the first scene is loaded, so a failed start has run no scene.
std::optional<int> GameSession::Start() {
    World& world = *world_;
    if (options_.replay) replayer_ = std::make_unique<RunReplayer>(*options_.replay);
#if WRECKLOT_HAS_GAME
    if (!options_.timelinePath.empty()) {
        std::unique_ptr<Timeline> timeline = Timeline::Open(options_.timelinePath);
        if (!timeline) return 2;
        world.AddModule(std::move(timeline));
    }
#endif
    if (!options_.recordPath.empty()) {
        // Opened before anything runs, so the recording holds the preferences as the run found them.
        recorder_ = RunRecorder::Open(options_.recordPath, world, seed_, RunSettings(options_, adsCloseBySelf_));
        if (!recorder_) return 2;
    }
#if WRECKLOT_HAS_GAME
    std::string missing;
    // On failure the reason is left in `missing`, which is what gets printed.
    const std::optional<std::filesystem::path> assets = AssetFolder::Find(options_.assetsDir, missing);
    if (!assets) {
        std::cerr << "wrecklot: " << missing << "\n";
        return 2;
    }
    Log::Info("assets: {}", assets->string());
    // Meshes made ahead for the game's scenes: a fresh data folder's first level load builds none.
    Navigation::Of(world)->SetShippedFolder(*assets / "navmesh");
    try {
        const ContentSettings content{
            .startScene = options_.scene,
            // Naming the scene is a developer's run: --seconds and --screenshot count from the level.
            .skipSplashWaits = !options_.scene.empty(),
            .privacyPolicyUrl = options_.privacyPolicyUrl,
            .assetsFolder = *assets,
            .askConsent = AsksConsent(options_)};
        RegisterContent(world, content);
    } catch (const std::exception& error) {
        // A broken level file stops start-up: it names the file and the fault.
        std::cerr << "wrecklot: " << error.what() << "\n";
        return 2;
    }
#endif
    RegisterStagingScenes(world.scenes());  // after the game's scenes, so their build positions stay
    // The name can be checked only now, when both the game's scenes and the staging scenes are
    // registered.
    if (!options_.scene.empty() && !world.scenes().Has(options_.scene)) {
        std::cerr << "wrecklot: --scene: there is no scene called '" << options_.scene << "'\n";
        return 2;
    }
    // Three ways in: a staging scene is loaded directly; without a "Boot" scene the named scene is
    // loaded, or else the first registered one; otherwise "Boot" is loaded even if --scene names a
    // game scene, whose name has already gone to the content as its start scene.
    if (IsStagingScene(options_.scene) || !world.scenes().Has("Boot")) {
        // Staging scenes stand alone: no boot, no game services.
        if (!options_.scene.empty()) {
            world.LoadScene(options_.scene);
        } else if (world.scenes().count() > 0) {
            world.LoadScene(0);
        }
    } else {
        world.LoadScene("Boot");
    }
    return std::nullopt;
}

// The caller must tick with the returned step: in a replay it is the recorded one and replaces the
// measured one. The recorder comes second so that it notes the step really used, also when a
// replay is itself being recorded.
float GameSession::BeginFrame(long frame, float dt) {
    if (replayer_) dt = replayer_->BeginFrame(*world_, frame);
    if (recorder_) recorder_->BeginFrame(frame, dt);
    return dt;
}

// The recorder closes the frame first, so the frame on which the replayer answers false is still
// recorded. Without a replayer the answer is always true.
bool GameSession::EndFrame(long frame) {
    if (recorder_) recorder_->EndFrame(*world_, frame);
    return !replayer_ || replayer_->EndFrame(*world_, frame);
}

void GameSession::RecordFocus(bool hasFocus) {
    if (recorder_) recorder_->Focus(hasFocus);
}

void GameSession::RecordAdClosed() {
    if (recorder_) recorder_->AdClosed();
}

void GameSession::EndRecording(long frames, const std::string& exit) {
    if (recorder_) recorder_->End(frames, exit);
}

// True from the moment the tally reaches the asked number, and for any higher count: with 3 asked
// for, 2 gives false, 3 and 4 give true. Without autoplay or a level count it is always false.
bool GameSession::LevelsDone() const {
#if WRECKLOT_HAS_GAME
    const PlayTally* tally = world_->GetModule<PlayTally>();
    return options_.autoplay && options_.levels && tally && tally->levelsCompleted() >= *options_.levels;
#else
    return false;
#endif
}

bool GameSession::Stuck() const {
#if WRECKLOT_HAS_GAME
    // The watch is added only for autoplay, so in other runs there is none and the answer is
    // false.
    const StuckWatch* watch = world_->GetModule<StuckWatch>();
    return watch && watch->stuck();
#else
    return false;
#endif
}

// The ordered JSON type keeps the keys in the order they are assigned here. The game's figures
// fall back to the preferences or to 0 when there is no controller or tally, so the keys are
// present either way.
nlohmann::ordered_json GameSession::Report(const std::string& exit, double wallSeconds) const {
    World& world = *world_;
    nlohmann::ordered_json report;
    report["scene"] = world.sceneName();
#if WRECKLOT_HAS_GAME
    // The live controller knows the money still ticking in; without one the store has the last word.
    const GameController* controller = GameController::Instance.Get();
    const PlayTally* tally = world.GetModule<PlayTally>();
    // A bonus scene's controller reads no level (it stays 1): the store knows the player's.
    report["level"] = controller && !controller->isBonusGame ? controller->level : world.preferences().GetInt("level", 1);
    report["lastScene"] = world.preferences().GetInt("lastScene", 0);
    report["cash"] = controller ? controller->cash : world.preferences().GetInt("cash", 0);
    report["levelsCompleted"] = tally ? tally->levelsCompleted() : 0;
    report["bonusPlayed"] = tally ? tally->bonusPlayed() : 0;
    report["vehiclesDelivered"] = tally ? tally->vehiclesDelivered() : 0;
    report["deliveredByWorkers"] = tally ? tally->deliveredByWorkers() : 0;
    // The level's totalVehicles and cantVehicles at exit.
    report["lotTotal"] = controller ? controller->totalVehicles : 0;
    report["lotLeft"] = controller ? controller->cantVehicles : 0;
    report["upgradesBought"] = tally ? tally->upgradesBought() : 0;
    // The empty vector makes the fallback an empty array, so readers find a list in both cases.
    report["heapAtLevelStart"] = tally ? tally->heapAtLevelStart() : std::vector<int64_t>();
#endif
    report["frames"] = world.time().frameCount();
    report["gameSeconds"] = world.time().time();
    report["wallSeconds"] = wallSeconds;
    report["seed"] = seed_;
    report["exit"] = exit;
    report["errors"] = Log::Errors();
    return report;
}

bool GameSession::WriteReport(const std::string& path, const nlohmann::ordered_json& report) {
    const std::string text = report.dump();
    // A dash sends the report to standard output, flushed at once, instead of to a file of that
    // name.
    if (path == "-") {
        std::cout << text << std::endl;
        return true;
    }
    std::ofstream out(path);
    out << text << '\n';
    // A failed open also leaves the stream in a failed state and turns the write into nothing, so
    // this one test covers it.
    if (!out) {
        Log::Error("cannot write the report to '{}'", path);
        return false;
    }
    return true;
}

// Loads the recording and changes the options to match it, then puts the recorded preferences
// where the session will look for them. Returns nothing after printing the reason if a step fails;
// the options may already have been changed by then.
std::optional<RunRecording> PrepareReplay(Options& options) {
    std::string why;
    std::optional<RunRecording> recording = RunRecording::Load(options.replayPath, why);
    if (!recording) {
        std::cerr << "wrecklot: --replay: " << why << "\n";
        return std::nullopt;
    }
    ApplyRunSettings(recording->settings, options);
    // Set as an explicit seed, so that ChooseSeed does not fall back to the clock.
    options.seed = recording->seed;
    std::error_code error;
    if (options.dataDir.empty()) {
        // mkdtemp replaces the six X characters in place, so `folder` holds the real name
        // afterwards. The folder is not removed here, which is why its path is printed.
        std::string folder = (std::filesystem::temp_directory_path(error) / "wrecklot-replay-XXXXXX").string();
        if (error || !mkdtemp(folder.data())) {
            std::cerr << "wrecklot: --replay: cannot make a temporary data folder\n";
            return std::nullopt;
        }
        options.dataDir = folder;
        std::cerr << "wrecklot: --replay: the replayed preferences are in " << folder << "\n";
    }
    const std::filesystem::path prefs = std::filesystem::path(options.dataDir) / "prefs.json";
    // A replay never overwrites a player's saves: it starts from the recording's own.
    if (std::filesystem::exists(prefs, error)) {
        std::cerr << "wrecklot: --replay: " << options.dataDir
                  << " already holds preferences; give an empty --data-dir (or none for a temporary one)\n";
        return std::nullopt;
    }
    // A recording with empty preferences writes no file, so the replay starts without one too.
    if (!recording->prefs.empty()) {
        std::filesystem::create_directories(options.dataDir, error);
        std::ofstream out(prefs);
        out << recording->prefs;
        // Flushing pushes the buffered text out before the test, so a failed open, a missing
        // folder or a failed write is noticed here and not when the stream closes.
        if (!out.flush()) {
            std::cerr << "wrecklot: --replay: cannot write " << prefs.string() << "\n";
            return std::nullopt;
        }
    }
    return recording;
}

}  // namespace wl
