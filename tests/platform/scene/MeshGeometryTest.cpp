/*
 * Mesh descriptions are built into vertex and index lists, and the result is checked by its
 * geometry and not by a stored copy. One parameterised test runs every basic shape through the
 * same checks on triangle count, bounds, winding and normals. Separate tests cover merged and
 * rotated shapes, and the last one checks that a mesh's key follows its contents.
 */
#include "platform/scene/MeshGeometry.h"

#include <gtest/gtest.h>

#include <string>

namespace wl {
namespace {

struct ShapeCase {
    std::string name;
    Mesh mesh;
    size_t triangles;  // 0: only checked to be non-empty
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.name; }

class MeshGeometryShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshGeometryShapes, FacesPointOutwardAndFillTheirBounds) {
    const ShapeCase& c = GetParam();
    const MeshGeometry g = MeshGeometry::Build(c.mesh);
    ASSERT_EQ(g.indices.size() % 3, 0u);
    if (c.triangles) {
        EXPECT_EQ(g.indices.size() / 3, c.triangles);
    }
    EXPECT_GT(g.indices.size(), 0u);
    constexpr float eps = 1e-4f;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(g.boundsMin[axis], c.boundsMin[axis], eps) << "axis " << axis;
        EXPECT_NEAR(g.boundsMax[axis], c.boundsMax[axis], eps) << "axis " << axis;
    }
    // The centre comes from the expected bounds, not from the built mesh. For the plane it lies in
    // the face itself, so the outward product is 0, which is why that check allows equality.
    const glm::vec3 centre = (c.boundsMin + c.boundsMax) * 0.5f;
    for (size_t i = 0; i < g.indices.size(); i += 3) {
        const glm::vec3 a = g.vertices[g.indices[i]].position;
        const glm::vec3 b = g.vertices[g.indices[i + 1]].position;
        const glm::vec3 d = g.vertices[g.indices[i + 2]].position;
        // The cross product points to the side from which the corners run counterclockwise. Its
        // length depends on the triangle's area, so only its direction is compared with the
        // normal.
        const glm::vec3 winding = glm::cross(b - a, d - a);
        const glm::vec3 normal = g.vertices[g.indices[i]].normal;
        EXPECT_NEAR(glm::length(normal), 1.0f, eps);
        EXPECT_GT(glm::dot(winding, normal), 0.0f) << "triangle " << i / 3 << " is wound against its normal";
        // Convex shapes: every face looks away from the centre (a plane's single face looks up).
        EXPECT_GE(glm::dot(normal, (a + b + d) / 3.0f - centre), -eps) << "triangle " << i / 3 << " faces inward";
    }
}

// A box has 6 faces of 2 triangles, and a wedge has 3 four-sided faces and 2 triangular ends, so 3
// * 2 + 2 = 8. Each of the cylinder's 8 segments takes 2 triangles on the side and 1 on each cap.
// With 8 segments some corners lie on the x and z axes, so the bounds reach the full radius.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshGeometryShapes,
    ::testing::Values(
        ShapeCase{"Box", Mesh::Box({2, 4, 6}), 12, {-1, -2, -3}, {1, 2, 3}},
        ShapeCase{"Wedge", Mesh::Wedge({2, 2, 2}), 8, {-1, -1, -1}, {1, 1, 1}},
        ShapeCase{"Cylinder", Mesh::Cylinder(2, 1, glm::vec4(1), 8), 8 * 4, {-1, -0.5f, -1}, {1, 0.5f, 1}},
        ShapeCase{"Plane", Mesh::Plane({4, 2}), 2, {-2, 0, -1}, {2, 0, 1}},
        ShapeCase{"RoundedBox", Mesh::RoundedBox({2, 1, 3}, 0.25f), 0, {-1, -0.5f, -1.5f}, {1, 0.5f, 1.5f}}),
    [](const ::testing::TestParamInfo<ShapeCase>& p) { return p.param.name; });

TEST(MeshGeometry, CompositeShapesKeepTheirOffsetsAndColours) {
    const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
    Mesh mesh = Mesh::Box({1, 1, 1}, red);
    mesh.Merge(Mesh::Box({1, 1, 1}, blue), {0, 2, 0});
    const MeshGeometry g = MeshGeometry::Build(mesh);
    EXPECT_NEAR(g.boundsMin.y, -0.5f, 1e-5f);
    EXPECT_NEAR(g.boundsMax.y, 2.5f, 1e-5f);
    // The boxes end at y 0.5 and begin again at 1.5, so a height of 1 separates their vertices
    // cleanly.
    for (const MeshVertex& v : g.vertices) EXPECT_EQ(v.color, v.position.y > 1.0f ? blue : red);
}

TEST(MeshGeometry, RotatedShapesTurnAboutTheirOffset) {
    MeshShape shape;
    shape.size = {4, 1, 1};
    shape.offset = {0, 0, 10};
    shape.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const MeshGeometry g = MeshGeometry::Build(Mesh().Add(shape));
    // A quarter turn about y swings the length of 4 from x to z, giving 10 - 2 and 10 + 2. Turning
    // about the origin would have carried the offset over to x as well.
    EXPECT_NEAR(g.boundsMin.z, 8.0f, 1e-4f);
    EXPECT_NEAR(g.boundsMax.z, 12.0f, 1e-4f);
    EXPECT_NEAR(g.boundsMax.x, 0.5f, 1e-4f);
}

TEST(Mesh, EqualDescriptionsShareAKeyAndAnyChangeMakesANewOne) {
    const Mesh a = Mesh::Box({1, 2, 3}, {1, 0, 0, 1});
    Mesh b = Mesh::Box({1, 2, 3}, {1, 0, 0, 1});
    EXPECT_EQ(a.key(), b.key());
    EXPECT_NE(a.key(), Mesh::Box({1, 2, 3}, {0, 1, 0, 1}).key());
    EXPECT_NE(a.key(), Mesh::Wedge({1, 2, 3}, {1, 0, 0, 1}).key());
    // Add changes b in place, so its old key is kept for the comparison.
    const uint64_t before = b.key();
    b.Add(MeshShape{});
    EXPECT_NE(b.key(), before);
}

}  // namespace
}  // namespace wl
