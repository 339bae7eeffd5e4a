#pragma once
// Splash: the boot scene's component. At start it sets the frame pacing (no vsync, 60 frames per
// second) and the tween capacity; the spinner turns 50 degrees a second; after 1 s the children
// of `gameRes` move to the top level, and 3 s later the scene of the stored "lastScene" loads
// (or `startScene`, when the command line named one).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sequence/Sequence.h"

#include <string>

namespace wl {

class GameObject;

class Splash : public Component {
public:
    Ref<GameObject> loader;
    Ref<GameObject> gameRes;
    /// Scene-given: a scene to load instead of the stored one (empty: the stored one).
    std::string startScene;

    void Start() override;
    void Update() override;

    /// The level scene of the stored "lastScene", held inside the scene list.
    static const std::string& StoredScene();

private:
    Sequence StartGame();
};

}  // namespace wl
