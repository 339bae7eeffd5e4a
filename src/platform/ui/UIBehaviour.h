#pragma once
// UIBehaviour: the base of the UI components. It tells the pointer router (Input.h) who takes
// pointer events: a press or drag that hits a UI object climbs from the hit towards the canvas
// and stops at the first object that has a component taking it. UI looks (images, labels, groups,
// rectangles) let events pass to their parents; Button takes presses, ScrollRect drags; every
// component that is not a UIBehaviour (a game component such as the joystick) takes both, so
// the game only overrides Component::OnPointerDown/OnDrag/OnPointerUp.

#include "platform/core/Component.h"

namespace wl {

class UIBehaviour : public Component {
public:
    virtual bool TakesPointerPress() const { return false; }
    virtual bool TakesPointerDrag() const { return false; }
    /// The pointer went down and up over this object without a drag taken elsewhere.
    virtual void OnPointerClick(PointerEvent& /*event*/) {}
};

}  // namespace wl
