/*
 * Builds the whole mesh once and then each shape alone. The lone build gives the planes and box to
 * test against, and its index count marks which stretch of the whole index list belongs to that
 * shape. This holds only while MeshGeometry::Build emits shapes in order, with as many indices
 * alone as together. Surviving triangles are gathered first, and vertices are compacted last.
 */
#include "platform/render/HiddenTriangles.h"

#include <cstdint>
#include <limits>

namespace wl {
namespace {

/// One shape as drawn: its faces' planes and the box around it.
struct Solid {
    std::vector<glm::vec4> planes;  // outward normal, offset
    // The box starts inside out so that the first vertex sets both corners; without vertices it
    // encloses nothing.
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};

    explicit Solid(const MeshGeometry& geometry) {
        for (const MeshVertex& v : geometry.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        // Every face is flat shaded: its vertices carry its normal.
        for (size_t i = 0; i < geometry.indices.size(); i += 3) {
            const MeshVertex& v = geometry.vertices[geometry.indices[i]];
            planes.emplace_back(v.normal, glm::dot(v.normal, v.position));
        }
    }
    bool Encloses(glm::vec3 p) const {
        const float m = HiddenTriangles::kMargin;
        // Cheap rejection before the planes are walked. It is also what keeps a plane from hiding
        // anything: Build puts its high below its low, so no point passes.
        if (glm::any(glm::lessThan(p, low + m)) || glm::any(glm::greaterThan(p, high - m))) return false;
        for (const glm::vec4& plane : planes) {
            // With a face at x = 1 facing +x, a point passes up to x = 0.999. A corner lying on
            // the face fails, so two identical shapes in one place do not remove each other.
            if (glm::dot(glm::vec3(plane), p) > plane.w - m) return false;
        }
        return true;
    }
};

}  // namespace

MeshGeometry HiddenTriangles::Build(const Mesh& mesh) {
    MeshGeometry out = MeshGeometry::Build(mesh);
    const std::vector<MeshShape>& shapes = mesh.shapes();
    if (shapes.size() < 2) return out;
    std::vector<Solid> solids;
    std::vector<size_t> firstIndex;  // of each shape's triangles, in the order the mesh emits them
    size_t at = 0;
    for (const MeshShape& shape : shapes) {
        Mesh alone;
        alone.Add(shape);
        const MeshGeometry own = MeshGeometry::Build(alone);
        solids.emplace_back(own);
        // A plane has no inside; behind its one face is a half-space.
        if (shape.kind == ShapeKind::Plane) solids.back().high = solids.back().low - 1.0f;
        firstIndex.push_back(at);
        at += own.indices.size();
    }
    // The closing entry gives the last shape an end, since shape s owns the indices from
    // firstIndex[s] up to firstIndex[s + 1].
    firstIndex.push_back(at);
    std::vector<uint32_t> kept;
    kept.reserve(out.indices.size());
    for (size_t s = 0; s < shapes.size(); ++s) {
        for (size_t i = firstIndex[s]; i < firstIndex[s + 1]; i += 3) {
            bool hidden = false;
            for (size_t o = 0; o < solids.size() && !hidden; ++o) {
                if (o == s) continue;
                hidden = solids[o].Encloses(out.vertices[out.indices[i]].position) &&
                         solids[o].Encloses(out.vertices[out.indices[i + 1]].position) &&
                         solids[o].Encloses(out.vertices[out.indices[i + 2]].position);
            }
            if (!hidden) kept.insert(kept.end(), {out.indices[i], out.indices[i + 1], out.indices[i + 2]});
        }
    }
    if (kept.size() == out.indices.size()) return out;
    std::vector<uint32_t> renumbered(out.vertices.size(), UINT32_MAX);
    std::vector<MeshVertex> vertices;
    // Vertices are copied at their first use, UINT32_MAX meaning not copied yet: kept indices 4,
    // 7, 4 become 0, 1, 0.
    for (uint32_t& index : kept) {
        if (renumbered[index] == UINT32_MAX) {
            renumbered[index] = static_cast<uint32_t>(vertices.size());
            vertices.push_back(out.vertices[index]);
        }
        index = renumbered[index];
    }
    out.vertices = std::move(vertices);
    out.indices = std::move(kept);
    return out;
}

}  // namespace wl
