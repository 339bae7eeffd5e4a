#pragma once
// ChooserAreaCtrl: the vehicle pad area the game controller spawns ("Scenario/ChooserArea"). The
// super forklift's pad and the message over it are hidden at creation and show from the first
// frame on.
//
// Scene-given (set before Awake): txMsg, superForklift.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class GameObject;

class ChooserAreaCtrl : public Component {
public:
    Ref<GameObject> txMsg;
    Ref<GameObject> superForklift;
    bool isVisible = false;

    void Awake() override;
    void Update() override;
};

}  // namespace wl
