#pragma once
// Splash: the boot scene's component. At start it sets the frame pacing (no vsync, 60 frames per
// second) and the tween capacity; the spinner turns 50 degrees a second; after 1 s the children
// of `gameRes` move to the top level, and 3 s later the scene of the stored "lastScene" loads
// (or `startScene`, when the command line named one). The loading bar fills over those 4 s.
// Until the consent screen has been accepted once, it shows over the boot screen first and the
// level loads once it is closed. With `skipWaits` (a developer's run that names its scene) the
// level loads in the frame after the services have started, with no splash to sit through.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sequence/Sequence.h"

#include <string>

namespace wl {

class GameObject;
class Image;

class Splash : public Component {
public:
    Ref<GameObject> loader;
    Ref<GameObject> gameRes;
    /// Scene-given, may be empty: a filled image that shows how much of the boot has passed.
    Ref<Image> loadingBar;
    /// Scene-given: a scene to load instead of the stored one (empty: the stored one).
    std::string startScene;
    /// Scene-given, may be empty: the consent screen's template. When set, the first level waits
    /// until the player has accepted it once; the acceptance is stored under kConsentKey, so it
    /// is asked at the first launch only.
    std::string consentScreen;
    /// Scene-given: no waits, so `--seconds` and `--screenshot` count from the level, not the splash.
    bool skipWaits = false;
    static constexpr const char* kConsentKey = "consentAccepted";

    /// Seconds from the start to the level scene's load: the two waits of StartGame.
    static constexpr float kDetachAfter = 1.0f;
    static constexpr float kLoadAfter = 3.0f;

    void Start() override;
    void Update() override;

    /// The level scene of the stored "lastScene", held inside the scene list.
    static const std::string& StoredScene();

private:
    Sequence StartGame();

    float elapsed_ = 0;
};

}  // namespace wl
