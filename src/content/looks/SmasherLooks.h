#pragma once
// SmasherLooks: the smasher, drawn in its own space at half the lot's scale (the level builds it
// at scale 2, where its display car, at 0.4875, is a full-size wreck). The press table carries the
// car across it, along X; two plates close in on it along Z, each pushed by a ram out of the
// side walls. The unloading zone lies beside the table's +X end.

#include "platform/scene/Mesh.h"

namespace wl {

class SmasherLooks {
public:
    static Mesh Frame();
    /// A plate facing Z, its centre at the origin.
    static Mesh Plate();
    /// A ram one unit long along Z, centred: its scale z is its length.
    static Mesh Ram();

    /// The car's centre line on the table (z) and the table's top (y).
    static constexpr float kCarZ = -0.547f;
    static constexpr float kTableTop = 1.385f;
    /// From the car's centre line: the side walls, the plates open and closed.
    static constexpr float kWallOffset = 1.85f;
    static constexpr float kPlateOpen = 1.2f;
    static constexpr float kPlateClosed = 0.17f;
    static constexpr float kPlateThickness = 0.12f;
    static constexpr float kPlateHeight = 0.9f;
};

}  // namespace wl
