#pragma once
// Mesh: the description of a procedural mesh, a list of shapes merged into one solid. It is plain
// data (no GL): the game builds meshes headless, the front end turns each distinct description
// into GPU geometry once and shares it between every renderer that uses an equal description.

#include "platform/scene/MeshShape.h"

#include <cstdint>
#include <vector>

namespace wl {

class Mesh {
public:
    Mesh() = default;

    static Mesh Box(glm::vec3 size, glm::vec4 color = glm::vec4(1));
    static Mesh Cylinder(float diameter, float height, glm::vec4 color = glm::vec4(1), int segments = 16);
    static Mesh Wedge(glm::vec3 size, glm::vec4 color = glm::vec4(1));
    static Mesh Plane(glm::vec2 size, glm::vec4 color = glm::vec4(1));
    static Mesh RoundedBox(glm::vec3 size, float radius, glm::vec4 color = glm::vec4(1), int segments = 3);

    /// Adds a shape to the composite; returns *this for chaining.
    Mesh& Add(const MeshShape& shape);
    /// Adds every shape of another mesh, moved by `offset`.
    Mesh& Merge(const Mesh& other, glm::vec3 offset = glm::vec3(0));
    void Clear();

    const std::vector<MeshShape>& shapes() const { return shapes_; }
    bool empty() const { return shapes_.empty(); }
    /// A content hash: equal descriptions give equal keys, so GPU geometry can be shared.
    uint64_t key() const;

private:
    std::vector<MeshShape> shapes_;
    mutable uint64_t key_ = 0;
    mutable bool keyValid_ = false;
};

}  // namespace wl
