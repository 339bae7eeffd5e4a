/*
 * Checks that SharedCorners::Of lets triangles share vertices without changing how a flat-shaded
 * mesh looks. Each case builds the flat geometry, converts it, and compares the two triangle by
 * triangle in the same order. A triangle may start at another corner, but its last vertex must
 * carry the face's normal and colour.
 */
#include "platform/render/SharedCorners.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

MeshShape Shape(ShapeKind kind, glm::vec3 size, glm::vec3 offset, glm::vec4 color, int segments, float radius = 0.2f) {
    return {.kind = kind, .size = size, .offset = offset, .color = color, .radius = radius, .segments = segments};
}

TEST(SharedCornersTest, SameTrianglesEachLastVertexCarryingItsFace) {
    const glm::vec4 red(1, 0, 0, 1), grey(0.5f, 0.5f, 0.5f, 1);
    struct Case {
        const char* name;
        std::vector<MeshShape> shapes;
        // This is an upper limit, not an exact count: 0.45 demands that more than half the
        // vertices go, while 1.0 only forbids growth.
        float mostVerticesKept;  // of the flat mesh's
    } cases[] = {
        {"a box (no face shares a normal)", {Shape(ShapeKind::Box, {1, 2, 3}, {0, 0, 0}, red, 1)}, 1.0f},
        {"a rounded box", {Shape(ShapeKind::RoundedBox, {2, 1, 4}, {0, 0, 0}, red, 2)}, 0.45f},
        {"a cylinder", {Shape(ShapeKind::Cylinder, {1, 1, 1}, {0, 0, 0}, grey, 12)}, 0.8f},
        {"a body and a cabin of two colours, touching",
         {Shape(ShapeKind::RoundedBox, {2, 1, 4}, {0, 0, 0}, red, 2),
          Shape(ShapeKind::RoundedBox, {2, 1, 2}, {0, 1, 0}, grey, 2)},
         0.45f},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        for (const MeshShape& shape : c.shapes) mesh.Add(shape);
        const MeshGeometry flat = MeshGeometry::Build(mesh);
        const MeshGeometry shared = SharedCorners::Of(flat);
        ASSERT_EQ(shared.indices.size(), flat.indices.size()) << c.name;
        EXPECT_LE(static_cast<float>(shared.vertices.size()), c.mostVerticesKept * flat.vertices.size()) << c.name;
        for (size_t i = 0; i < flat.indices.size(); i += 3) {
            const MeshVertex* was[3] = {&flat.vertices[flat.indices[i]], &flat.vertices[flat.indices[i + 1]],
                                        &flat.vertices[flat.indices[i + 2]]};
            const MeshVertex* now[3] = {&shared.vertices[shared.indices[i]], &shared.vertices[shared.indices[i + 1]],
                                        &shared.vertices[shared.indices[i + 2]]};
            // The same corners in the same turning order, started anywhere.
            int turn = -1;
            // Only rotations are tried, since they keep the winding. With t = 1 the corners now
            // read was[1], was[2], was[0]; a mirrored triangle matches no t and leaves turn at -1.
            for (int t = 0; t < 3; ++t) {
                if (now[0]->position == was[t]->position && now[1]->position == was[(t + 1) % 3]->position &&
                    now[2]->position == was[(t + 2) % 3]->position) {
                    turn = t;
                }
            }
            ASSERT_GE(turn, 0) << c.name << " triangle " << i / 3;
            // Only the last corner is checked, because the first two may be shared and carry
            // another face's values. The flat mesh's first corner stands for the whole face,
            // however the triangle was turned.
            EXPECT_EQ(now[2]->normal, was[0]->normal) << c.name << " triangle " << i / 3;
            EXPECT_EQ(now[2]->color, was[0]->color) << c.name << " triangle " << i / 3;
        }
    }
}

}  // namespace
}  // namespace wl
