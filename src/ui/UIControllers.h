#pragma once
// UIControllers: the first-time controls hint over the HUD. It shows in every level scene until
// the player taps it once ("tutoControllers" 1), then never again.
//
// The hint covers the screen but lets every touch through to the joystick below, so the first
// touch anywhere is the tap on it: it dismisses the hint and already steers the player, instead
// of being swallowed (a finger that goes down and drags would never make a tap at all).

#include "platform/core/Component.h"

namespace wl {

class UIControllers : public Component {
public:
    static constexpr const char* kSeenKey = "tutoControllers";

    /// The tap on the hint: remembered for good, and the hint goes.
    void TapPlay();

    void Awake() override;
    /// A finger down anywhere taps the hint.
    void Update() override;

private:
    bool tapped_ = false;
};

}  // namespace wl
