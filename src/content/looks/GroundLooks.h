#pragma once
// GroundLooks: what is painted or spilt on the lot. An oil stain is a dark, glossy-looking blotch
// of overlapping uneven pools with a few splashes beside it, never a car-sized rectangle (which
// reads as the shadow of a wreck that has gone).

#include "platform/scene/Mesh.h"

#include <cstdint>

namespace wl {

class GroundLooks {
public:
    /// Adds one stain about `size` metres across at `centre` (on the mesh's y = 0 plane); `seed`
    /// picks its shape, so the same seed gives the same stain.
    static void AddOilStain(Mesh& mesh, glm::vec2 centre, float size, uint32_t seed);
};

}  // namespace wl
