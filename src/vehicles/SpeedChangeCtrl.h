#pragma once
// SpeedChangeCtrl: a drive / reverse lever. Dragging the knob up past 30 selects drive, down
// past -30 reverse (the knob follows the drag within [-50, 50], eased, and the stick follows at
// 0.4 of its height); letting go returns it to neutral. Nothing in the game reads it yet.
//
// Scene-given: palito, textD, textR, colorSelected, colorNoSelected; on the knob's own object.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace wl {

class Label;
class RectTransform;

class SpeedChangeCtrl : public Component {
public:
    Ref<RectTransform> palito;
    Ref<Label> textD;
    Ref<Label> textR;
    glm::vec4 colorSelected{1, 0.8f, 0.2f, 1};
    glm::vec4 colorNoSelected{1, 1, 1, 0.5f};
    Ref<RectTransform> _rect;
    int moveStatus = 0;

    /// One drag of `deltaY` canvas units in a frame of `dt` seconds.
    void Drag(float deltaY, float dt);
    void Release();

    void Awake() override;
    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

private:
    void Select(int status);
};

}  // namespace wl
