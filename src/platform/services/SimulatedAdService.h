#pragma once
// SimulatedAdService: a stand-in advertising network with latency and failures, for headless runs,
// tests and the desktop window.
//
// Fill: `Ready` loads every advert after `loadLatency`; `None` fails every load (no fill); `Flaky`
// fails loads and opens at random from its own seeded generator (the world's random numbers are not
// touched, so the game replays the same with any fill). A shown video runs `videoLength` seconds of
// game time. Headless it closes by itself at the end (rewarded); in the window the front end draws a
// full-screen countdown from showing()/timeLeft() and calls Close() from its close button.
// Every show is logged with its placement. Callbacks are delivered from OnInput (step 2 of a frame).

#include "platform/services/AdService.h"
#include "platform/services/CallbackQueue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace wl {

enum class AdFill { Ready, None, Flaky };
const char* ToString(AdFill fill);
/// "ready", "none" or "flaky"; nullopt for anything else.
std::optional<AdFill> ParseAdFill(std::string_view text);

struct SimulatedAdSettings {
    AdFill fill = AdFill::Ready;
    uint64_t seed = 1;
    float initLatency = 0.1f;
    float loadLatency = 0.5f;
    float videoLength = 5.0f;
    float flakyLoadFailChance = 0.4f;
    float flakyOpenFailChance = 0.25f;
    /// The network reports a failed start (a run without adverts).
    bool initFails = false;
    /// Headless: a video ends and closes itself. The window turns this off and waits for Close().
    bool closesBySelf = true;
};

class SimulatedAdService : public AdService {
public:
    explicit SimulatedAdService(SimulatedAdSettings settings = {});

    void Configure(const AdConfig& config) override;
    void Initialize(InitCallback onResult) override;
    void SetCallbacks(AdKind kind, AdCallbacks callbacks) override;
    void Load(AdKind kind) override;
    bool IsLoaded(AdKind kind) const override;
    void Show(AdKind kind, std::string_view placement, std::string_view caption = {}) override;

    // The video on screen, for the window's countdown.
    bool showing() const { return showing_.has_value(); }
    AdKind showingKind() const;
    const std::string& showingPlacement() const;
    /// The player-facing line given with the show (empty: none).
    const std::string& showingCaption() const;
    /// Seconds of video left (0 once it has played out and waits for its close button).
    float timeLeft() const { return timeLeft_; }
    /// The close button: closes the video now (rewarded only if it played to its end).
    void Close();

    // Scripting, for tests of the game's advert handling.
    /// Changes the fill from the next load on (loads already under way keep their answer).
    void SetFill(AdFill fill) { settings_.fill = fill; }
    /// The next Show of a loaded advert fails to open, whatever the fill.
    void FailNextOpen() { failNextOpen_ = true; }

    // What happened, for tests and reports.
    int loadRequests(AdKind kind) const { return unit(kind).loadRequests; }
    int showCount(AdKind kind) const { return unit(kind).shows; }
    /// The placement of every advert that opened, in order.
    const std::vector<std::string>& shownPlacements() const { return shownPlacements_; }
    const AdConfig& config() const { return config_; }
    const SimulatedAdSettings& settings() const { return settings_; }

    void OnInput(World& world) override;

private:
    enum class State { Idle, Loading, Loaded, Showing };
    struct Unit {
        State state = State::Idle;
        AdCallbacks callbacks;
        int loadRequests = 0;
        int shows = 0;
    };

    Unit& unit(AdKind kind) { return units_[static_cast<size_t>(kind)]; }
    const Unit& unit(AdKind kind) const { return units_[static_cast<size_t>(kind)]; }
    bool Chance(float probability);
    void Finish(bool watchedToEnd);

    SimulatedAdSettings settings_;
    AdConfig config_;
    CallbackQueue queue_;
    std::mt19937_64 random_;
    std::array<Unit, 2> units_;
    bool initialized_ = false;
    bool failNextOpen_ = false;
    bool initializing_ = false;
    double now_ = 0;

    struct Showing {
        AdKind kind;
        std::string placement;
        std::string caption;
    };
    std::optional<Showing> showing_;
    float timeLeft_ = 0;
    std::vector<std::string> shownPlacements_;
};

}  // namespace wl
