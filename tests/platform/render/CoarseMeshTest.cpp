/*
 * Checks that CoarseMesh::Of returns a mesh of the same shapes with fewer triangles, or nothing
 * when no part can be drawn with fewer segments. The helpers build single shapes and a whole car,
 * and triangle counts come from the geometry that MeshGeometry::Build makes of a mesh. One test
 * compares the car's bounds, parts and key before and after; the other pins the reduced segment
 * count shape by shape.
 */
#include "platform/render/CoarseMesh.h"
#include "platform/scene/MeshGeometry.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace wl {
namespace {

MeshShape Shape(ShapeKind kind, glm::vec3 size, glm::vec3 offset, int segments, float radius = 0.1f) {
    return {.kind = kind, .size = size, .offset = offset, .radius = radius, .segments = segments};
}

/// A car as the looks build one: a rounded body and cabin, a box, four lying wheels of ten sides.
Mesh Car() {
    Mesh mesh;
    mesh.Add(Shape(ShapeKind::RoundedBox, {1.9f, 0.65f, 4.0f}, {0, 0.62f, 0}, 2, 0.18f));
    mesh.Add(Shape(ShapeKind::RoundedBox, {1.6f, 0.55f, 2.0f}, {0, 1.2f, -0.2f}, 2, 0.15f));
    mesh.Add(Shape(ShapeKind::Box, {1.55f, 0.08f, 1.8f}, {0, 1.49f, -0.2f}, 16));
    // The pairs are signs for x and z, so the wheel centres sit at 0.85 to either side and 1.3 to
    // front and back. A height of 0.31 is half the 0.62 diameter, which rests the wheels on y = 0.
    for (const glm::vec2 corner : {glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)}) {
        MeshShape wheel =
            Shape(ShapeKind::Cylinder, {0.62f, 0.3f, 0.62f}, {corner.x * 0.85f, 0.31f, corner.y * 1.3f}, 10);
        // A quarter turn about z swings the cylinder's 0.3 height from y to x, so the wheel lies
        // along its axle.
        wheel.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
        mesh.Add(wheel);
    }
    return mesh;
}

size_t Triangles(const Mesh& mesh) {
    return MeshGeometry::Build(mesh).indices.size() / 3;
}

TEST(CoarseMeshTest, ACarKeepsItsOutlineWithFewerThanHalfTheTriangles) {
    const Mesh car = Car();
    const std::optional<Mesh> coarse = CoarseMesh::Of(car);
    // Dereferencing an empty optional is undefined, so the test has to stop here if nothing came
    // back.
    ASSERT_TRUE(coarse.has_value());
    // Doubling the coarse count, rather than halving the fine one, keeps integer division from
    // rounding the limit.
    EXPECT_LT(Triangles(*coarse) * 2, Triangles(car));
    // Same extents: only the rounding and the wheels' sides change, by a few centimetres at most.
    const MeshGeometry fine = MeshGeometry::Build(car), rough = MeshGeometry::Build(*coarse);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(rough.boundsMin[axis], fine.boundsMin[axis], 0.03f) << axis;
        EXPECT_NEAR(rough.boundsMax[axis], fine.boundsMax[axis], 0.03f) << axis;
    }
    // The same parts in the same order, placed and coloured as they were.
    ASSERT_EQ(coarse->shapes().size(), car.shapes().size());
    for (size_t i = 0; i < car.shapes().size(); ++i) {
        EXPECT_EQ(coarse->shapes()[i].kind, car.shapes()[i].kind);
        EXPECT_EQ(coarse->shapes()[i].offset, car.shapes()[i].offset);
        EXPECT_EQ(coarse->shapes()[i].color, car.shapes()[i].color);
    }
    // Equal keys would make the two meshes indistinguishable to anything that looks them up by
    // key.
    EXPECT_NE(coarse->key(), car.key());
}

TEST(CoarseMeshTest, SidesAndStepsAsFewAsTheyGo) {
    struct Case {
        const char* name;
        MeshShape shape;
        // Cylinders are not simply halved: 16 sides become 8, but 10 and 8 both become 6 rather
        // than 5 and 4, and one already at 6 has nothing coarser. Rounded boxes of 2 or 3 steps
        // drop to 1. Boxes, wedges and planes give 0 even though they are passed 16 segments.
        int coarseSegments;  // 0: nothing coarser to draw
    } cases[] = {
        {"a box", Shape(ShapeKind::Box, {1, 2, 3}, {0, 0, 0}, 16), 0},
        {"a wedge", Shape(ShapeKind::Wedge, {1, 2, 3}, {0, 0, 0}, 16), 0},
        {"a plane", Shape(ShapeKind::Plane, {10, 0, 10}, {0, 0, 0}, 16), 0},
        {"a sixteen-sided post", Shape(ShapeKind::Cylinder, {0.5f, 3, 0.5f}, {0, 0, 0}, 16), 8},
        {"a ten-sided wheel", Shape(ShapeKind::Cylinder, {0.6f, 0.3f, 0.6f}, {0, 0, 0}, 10), 6},
        {"an eight-sided lamp", Shape(ShapeKind::Cylinder, {0.3f, 0.2f, 0.3f}, {0, 0, 0}, 8), 6},
        {"a six-sided bolt", Shape(ShapeKind::Cylinder, {0.1f, 0.1f, 0.1f}, {0, 0, 0}, 6), 0},
        {"a rounded body", Shape(ShapeKind::RoundedBox, {2, 1, 4}, {0, 0, 0}, 2, 0.2f), 1},
        {"a crate rounded in three steps", Shape(ShapeKind::RoundedBox, {1, 1, 1}, {0, 0, 0}, 3, 0.2f), 1},
        {"a rounded box of one step", Shape(ShapeKind::RoundedBox, {1, 1, 1}, {0, 0, 0}, 1, 0.2f), 0},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        mesh.Add(c.shape);
        const std::optional<Mesh> coarse = CoarseMesh::Of(mesh);
        if (c.coarseSegments == 0) {
            EXPECT_FALSE(coarse.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(coarse.has_value()) << c.name;
        // Each mesh holds a single shape, so the front one is the whole result.
        EXPECT_EQ(coarse->shapes().front().segments, c.coarseSegments) << c.name;
        EXPECT_LT(Triangles(*coarse), Triangles(mesh)) << c.name;
    }
}

}  // namespace
}  // namespace wl
