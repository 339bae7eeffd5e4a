/*
 * Copies the mesh shape by shape with reduced segment counts, returning the copy only if some
 * count dropped.
 */
#include "platform/render/CoarseMesh.h"

#include <algorithm>

namespace wl {

std::optional<Mesh> CoarseMesh::Of(const Mesh& mesh) {
    Mesh coarse;
    bool changed = false;
    for (MeshShape shape : mesh.shapes()) {
        int segments = shape.segments;
        if (shape.kind == ShapeKind::RoundedBox) {
            segments = std::min(segments, kRoundingSteps);
        } else if (shape.kind == ShapeKind::Cylinder) {
            // The outer min never adds sides: 16 become 8, 8 become 6, and 5 stay 5.
            segments = std::min(segments, std::max(segments / 2, kFewestCylinderSides));
        }
        changed = changed || segments != shape.segments;
        shape.segments = segments;
        coarse.Add(shape);
    }
    if (!changed) return std::nullopt;
    return coarse;
}

}  // namespace wl
