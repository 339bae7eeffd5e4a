#pragma once
// PointerEvent: one finger (or the mouse) going down, moving or going up, as the UI handlers see it.
//
// Screen positions are pixels with the origin at the BOTTOM-LEFT of the window and y growing
// upwards, like the engines the game was designed for: the joystick hands these positions straight
// to the camera's screen-to-world conversion, and a drag upwards has a positive delta.y. The window
// front end flips its top-left pixels with Input::FromTopLeft before feeding them.

#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace wl {

class GameObject;

struct PointerEvent {
    /// Which finger: SDL finger ids for touches, 0 for the mouse, any small number in scripts.
    int pointerId = 0;
    /// Where the pointer is now (screen pixels, bottom-left origin).
    glm::vec2 position{0.0f};
    /// Movement since this pointer's previous event.
    glm::vec2 delta{0.0f};
    /// Where this pointer went down.
    glm::vec2 pressPosition{0.0f};
    /// The pointer has moved further than the drag threshold since it went down.
    bool dragging = false;
    /// A handler may set it to say the event is dealt with; later handlers of the same event see it.
    bool used = false;
    /// The topmost UI object under the pointer at this event (null over nothing).
    Ref<GameObject> hit;
    /// The object that took this pointer's press (null if none did).
    Ref<GameObject> pressTarget;
};

}  // namespace wl
