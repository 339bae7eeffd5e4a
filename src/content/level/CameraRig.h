#pragma once
// CameraRig: points the level's player camera at the player, who is spawned by the game
// controller after the scene is built. At start it finds the object tagged "MainCharacter" and
// makes it the follow and look-at target of the virtual camera on the same object.

#include "platform/core/Component.h"

namespace wl {

class CameraRig : public Component {
public:
    void Start() override;
    void Update() override;

private:
    bool Attach();
};

}  // namespace wl
