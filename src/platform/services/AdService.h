#pragma once
// AdService: what the game needs from an advertising network. Two advert kinds, each loaded, then
// shown once with a placement name, then loaded again by the caller. The service never retries on
// its own: retry policy belongs to the game.
//
// Every callback reaches the game on the main thread, during a World::Tick, never inside the call
// that caused it. An implementation is a world module; register it under this interface so the
// game finds it: world.AddModule<AdService>(std::make_unique<SimulatedAdService>(settings)).

#include "platform/core/WorldModule.h"

#include <functional>
#include <string>
#include <string_view>

namespace wl {

enum class AdKind { Rewarded, Interstitial };
const char* ToString(AdKind kind);

/// The build configuration, given once before Initialize.
struct AdConfig {
    std::string privacyPolicyUrl;   // a setting of the build, never written into the program
    bool trackingPrompt = true;     // ask for app-tracking authorisation
    bool privacyDialog = true;      // the network's own user-privacy dialog
};

struct AdCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> loadFailed;
    std::function<void(const std::string& error)> openFailed;
    /// The advert closed; `rewarded` is true when a rewarded video was watched to its end.
    std::function<void(bool rewarded)> closed;
};

class AdService : public WorldModule {
public:
    using InitCallback = std::function<void(bool success, const std::string& error)>;

    /// The current world's advert service, or nullptr.
    static AdService* Current();

    virtual void Configure(const AdConfig& config) = 0;
    /// Starts the network; `onResult` follows once.
    virtual void Initialize(InitCallback onResult) = 0;
    /// Replaces the callbacks of one advert kind.
    virtual void SetCallbacks(AdKind kind, AdCallbacks callbacks) = 0;
    /// Loads one advert of the kind; `loaded` or `loadFailed` follows. A load while one is already
    /// under way is ignored (the pending one answers).
    virtual void Load(AdKind kind) = 0;
    virtual bool IsLoaded(AdKind kind) const = 0;
    /// Shows the loaded advert, labelled with `placement` (for the network's books, never shown);
    /// `caption` is the line the player may read with it, such as what the video pays for (empty:
    /// none). `openFailed` or, later, `closed` follows. Showing uses the advert up: load again.
    virtual void Show(AdKind kind, std::string_view placement, std::string_view caption = {}) = 0;
};

}  // namespace wl
