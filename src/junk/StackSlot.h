#pragma once
// StackSlot: one slot of a stacking vehicle's stack (the player's forklifts, the workers' trucks):
// an inactive child object carrying a CarPicker used only for its look. Its rest scale is 0.0065,
// set before its first activation, because the CarPicker takes the scale it first has as the one
// it pops back to.

#include "core/CarType.h"

namespace wl {

class GameObject;

class StackSlot {
public:
    static constexpr float kRestScale = 0.0065f;

    /// Shows `slot` dressed as the picked vehicle, popping in (CarPicker::AnimFromScale0). A slot
    /// still shrinking from an unload is taken back, so that shrink's end does not hide it again.
    static void Fill(GameObject& slot, int color, CarType type);
};

}  // namespace wl
