#pragma once
// UIGameMapSaga: one node of the level map, for the level scene at index `levelID` of the game
// controller's rotation. When it starts it reads "lastScene" (L) and shows: its bubble and the
// current marker at L, its bubble and the clear marker below L, its bubble and the play button at
// L + 1 (the next level), and a dimmed picture beyond. A node past the last scene stands for the
// first scene again (the rotation wraps), and is labelled as that scene.
// The play button travels: the upgrade sound, then GameController::NextLevel(), once.
//
// Scene-given (set before Awake): imgDiorama, lvlBubble, txLevel, btPlay, current, clear.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace wl {

class GameObject;
class Image;
class Label;

class UIGameMapSaga : public Component {
public:
    static constexpr glm::vec4 kDimmed{0.1f, 0.1f, 0.1f, 1.0f};

    Ref<Image> imgDiorama;
    Ref<GameObject> lvlBubble;
    Ref<Label> txLevel;
    Ref<GameObject> btPlay;
    Ref<GameObject> current;
    Ref<GameObject> clear;
    int levelID = 0;
    int currentLevel = 0;

    void SetLevelID(int value) { levelID = value; }
    /// The play button's handler.
    void TapTravel();

    void Awake() override;
    void Start() override;

private:
    bool travelled_ = false;  // a second tap before the next scene loads must not skip a level
};

}  // namespace wl
