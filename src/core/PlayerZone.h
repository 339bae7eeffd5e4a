#pragma once
// PlayerZone: the base of every trigger zone that reacts to the player alone (colliders tagged
// "MainCharacter"): pads, unloading zones, the forklift pad. A derived zone says what entering
// and leaving do; every other collider passes through unnoticed.
//
// Scene-given: a trigger Collider on the same object (its size and place make the zone).

#include "platform/core/Component.h"

namespace wl {

class PlayerZone : public Component {
public:
    void OnTriggerEnter(Collider& other) final;
    void OnTriggerExit(Collider& other) final;

protected:
    virtual void OnPlayerEnter() {}
    virtual void OnPlayerExit() {}
};

}  // namespace wl
