#pragma once
// CoarseMesh: a mesh with fewer triangles for where it is drawn only a few pixels large (a big
// lot seen whole from above, where a car is 12 to 20 pixels long). Rounded edges keep one step
// (an octagon's corner, within 6 % of the radius of the finer rounding) and cylinders half their
// sides (at least six); boxes, wedges and planes stay as they are, so the outline moves by a
// fraction of a pixel at the sizes it is drawn at. A software renderer pays for every vertex on
// the frame's main thread and shades whole blocks of pixels for triangles smaller than a pixel.

#include "platform/scene/Mesh.h"

#include <optional>

namespace wl {

class CoarseMesh {
public:
    /// The coarse version of `mesh`, or nothing when it would be the same.
    static std::optional<Mesh> Of(const Mesh& mesh);

    static constexpr int kRoundingSteps = 1;
    static constexpr int kFewestCylinderSides = 6;
};

}  // namespace wl
