#pragma once
// MeshGeometry: the triangles of a Mesh, flat shaded (every face has its own vertices and normal)
// with the shape colours baked into the vertices. Built on the CPU so it can be checked headless;
// the front end uploads it once per distinct mesh.

#include "platform/scene/Mesh.h"

#include <cstdint>
#include <vector>

namespace wl {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    // Triangles whose normal cross(b - a, c - a) points outward (counter-clockwise from outside in
    // plain vector maths, so clockwise on screen through the game's left-handed camera).
    std::vector<uint32_t> indices;
    glm::vec3 boundsMin{0};
    glm::vec3 boundsMax{0};

    static MeshGeometry Build(const Mesh& mesh);
};

}  // namespace wl
