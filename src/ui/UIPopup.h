#pragma once
// UIPopup: an announcement with one button (the machines that open at levels 2, 5 and 10). At
// start its container pops from the template's scale to full size; the button closes it. It
// shows as a modal panel while open.
//
// Scene-given: container.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class GameObject;

class UIPopup : public Component {
public:
    Ref<GameObject> container;

    void TapAwesome();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace wl
