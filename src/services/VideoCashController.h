#pragma once
// VideoCashController: a pile of cash models that grows with the player's money for recorded
// play: child i shows while cash x 100 / 220 is above i (one model per 2.2 cash).
//
// Scene-given: the models as its children.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace wl {

class GameObject;

class VideoCashController : public Component {
public:
    std::vector<Ref<GameObject>> cashList;
    float p = 100;

    void Awake() override;
    void Update() override;
};

}  // namespace wl
