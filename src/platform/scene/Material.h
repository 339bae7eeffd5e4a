#pragma once
// Material: how a mesh is coloured. Flat colours only; the colour multiplies the colours baked into
// the mesh's shapes, so one white composite can be tinted per object.

#include <glm/glm.hpp>

namespace wl {

struct Material {
    glm::vec4 color{1};
    /// Ignores the light (markers, glowing zones); also receives no shadow.
    bool unlit = false;
};

}  // namespace wl
