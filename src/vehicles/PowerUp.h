#pragma once
// PowerUp: the root of a speed pick-up ("PowerUp/Speed"). Its visible part stays hidden for the
// first second after it is spawned, then shows with the spawn sound.
//
// Scene-given: container.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class GameObject;

class PowerUp : public Component {
public:
    static constexpr float kShowAfter = 1.0f;

    Ref<GameObject> container;

    void Awake() override;
    void Start() override;
};

}  // namespace wl
