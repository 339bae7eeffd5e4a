#pragma once
// DestroyerLooks: the destroyer, in its own space at the lot's scale. The elevator stands at the
// -X end, where the delivered car appears lying along X; it lifts the car to the top of the
// housing at the centre, where the car turns to lie along Z between two blade rollers. The
// rollers' axles lie along X; their carriers close in on the car's ends along Z. The unloading
// zone lies in front of the housing, towards -Z.

#include "platform/scene/Mesh.h"

namespace wl {

class DestroyerLooks {
public:
    static Mesh Housing();
    /// The elevator's shaft (fixed) and its platform (moves up), the platform's top at y -0.3.
    static Mesh Shaft();
    static Mesh Platform();
    /// A blade carrier; its roller sits kRollerHeight above it.
    static Mesh Carrier();
    /// A blade roller along X, turning about X.
    static Mesh Roller();

    static constexpr float kCarrierHeight = 0.9f;
    static constexpr float kRollerHeight = 1.76f;
    /// The carriers' z open and closed (the left one at minus these).
    static constexpr float kCarrierOpen = 3.2f;
    static constexpr float kCarrierClosed = 2.1f;
    static constexpr float kElevatorX = -9.5f;
};

}  // namespace wl
