#pragma once
// MeshShape: one procedural solid of a mesh, placed in the mesh's own space. Sizes are full
// extents; every shape is centred on its offset.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wl {

enum class ShapeKind {
    Box,         // size.x by size.y by size.z
    Cylinder,    // axis along +Y; size.x and size.z are the diameters, size.y the height
    Wedge,       // a ramp: full height at the back (-Z), down to nothing at the front (+Z)
    Plane,       // a flat quad of size.x by size.z facing +Y (size.y is ignored)
    RoundedBox,  // a box whose edges and corners are rounded by `radius`
};

struct MeshShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 size{1};
    glm::vec3 offset{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec4 color{1};
    /// Corner radius of a rounded box (clamped to half the smallest extent).
    float radius = 0.1f;
    /// Sides of a cylinder; steps per rounded corner.
    int segments = 16;
};

}  // namespace wl
