#pragma once
// The game's content: every scene and template the game knows, registered on a world before its
// first frame. The runner (and any test that plays real scenes) calls RegisterContent once.

#include <filesystem>
#include <string>

namespace wl {

class World;

struct ContentSettings {
    /// A scene for the boot scene to load instead of the stored one (empty: the stored one).
    std::string startScene;
    /// Load the first scene as soon as the boot's services have started, without the splash's
    /// waits (a developer's run naming its scene; the player's launch keeps them).
    bool skipSplashWaits = false;
    /// The privacy-policy address the advert network is configured with (empty: the preference
    /// "privacyPolicyUrl", else none). A setting of the build, never part of the program.
    std::string privacyPolicyUrl;
    /// The game's data folder (holding levels/); empty: the source tree's.
    std::filesystem::path assetsFolder;
    /// Ask for consent before the first level until it has been accepted once.
    bool askConsent = false;
};

/// Registers the scenes ("Boot" first, then the eight level scenes in rotation order) and the
/// templates.
void RegisterContent(World& world, const ContentSettings& settings = {});

}  // namespace wl
