#pragma once
// SharedCorners: a flat-shaded mesh's triangles re-indexed so that neighbouring faces share their
// corners' vertices. The mesh shader takes a face's normal and colour (its lighting) from the
// triangle's last vertex only (flat, the GL's provoking vertex), and from the others nothing but
// the position; so a corner where several faces meet needs one vertex, not one per face, as long
// as every triangle's last vertex carries that triangle's own normal and colour. A software
// renderer shades every vertex on the frame's main thread: a rounded box's gridded faces need
// about a third of the vertices they had.

#include "platform/scene/MeshGeometry.h"

namespace wl {

class SharedCorners {
public:
    /// The same triangles (the same corners, in the same winding) over fewer vertices, each
    /// triangle's last vertex with its own normal and colour.
    static MeshGeometry Of(const MeshGeometry& flat);
};

}  // namespace wl
