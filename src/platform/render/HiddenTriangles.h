#pragma once
// HiddenTriangles: leaves out of a mesh's triangles those that lie wholly inside another of its
// shapes (a cabin's floor inside the car's body, a roof panel's underside inside the cabin).
// They can never be seen, nor change a shadow on anything seen, yet a software renderer shades
// their vertices and sets up their triangles on the frame's main thread.
//
// A triangle is left out when its three corners stand behind every face of one other shape, as
// drawn (its facets, not the curve they stand for), by a millimetre or more: the region behind
// all of a solid's faces is convex and inside it, so the whole triangle is too.

#include "platform/scene/Mesh.h"
#include "platform/scene/MeshGeometry.h"

namespace wl {

class HiddenTriangles {
public:
    /// The geometry of `mesh` (as MeshGeometry::Build) without the triangles hidden inside its
    /// other shapes, nor the vertices only those used.
    static MeshGeometry Build(const Mesh& mesh);

    static constexpr float kMargin = 0.001f;
};

}  // namespace wl
