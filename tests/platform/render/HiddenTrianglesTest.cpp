/*
 * Checks that HiddenTriangles::Build omits triangles buried inside another shape and keeps
 * everything that could be seen. The first test counts the triangles left for small arrangements
 * of solids, including touching, identical and barely covered ones. The second compares a car-like
 * stack with the full geometry from MeshGeometry::Build, for size, bounds and unused vertices.
 */
#include "platform/render/HiddenTriangles.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

MeshShape Solid(ShapeKind kind, glm::vec3 size, glm::vec3 offset, float radius = 0.1f, int segments = 16) {
    return {.kind = kind, .size = size, .offset = offset, .radius = radius, .segments = segments};
}

MeshShape Box(glm::vec3 size, glm::vec3 offset) {
    return Solid(ShapeKind::Box, size, offset);
}

TEST(HiddenTrianglesTest, LeavesOutOnlyWhatIsInsideAnotherShape) {
    // A box is 12 triangles; a rounded box of one step 108.
    struct Case {
        const char* name;
        std::vector<MeshShape> shapes;
        // The count is what remains after removal. The cabin's bottom is at 0.7 - 0.3 = 0.4, below
        // the body's top at 0.5, so its two floor triangles go: 24 - 2 = 22. Its walls are only
        // partly sunk and stay whole. For the rounding, a 45 degree facet of radius 0.5 lies 0.5 *
        // cos(22.5) = 0.462 from the centre line at its middle: a bolt at 0.48 is outside it and
        // adds 12 to 108, one at 0.3 adds none.
        size_t triangles;
    } cases[] = {
        {"one box", {Box({2, 1, 4}, {0, 0, 0})}, 12},
        {"a cabin sunk into the body: its floor goes",
         {Box({2, 1, 4}, {0, 0, 0}), Box({1.6f, 0.6f, 2}, {0, 0.7f, 0})},
         22},
        {"a bolt wholly inside", {Box({2, 1, 4}, {0, 0, 0}), Box({0.2f, 0.2f, 0.2f}, {0.5f, 0, 1})}, 12},
        {"side by side, touching", {Box({1, 1, 1}, {0, 0, 0}), Box({1, 1, 1}, {1, 0, 0})}, 24},
        {"stacked flush (faces on faces stay)", {Box({1, 1, 1}, {0, 0, 0}), Box({1, 1, 1}, {0, 1, 0})}, 24},
        {"twice the same box", {Box({1, 1, 1}, {0, 0, 0}), Box({1, 1, 1}, {0, 0, 0})}, 24},
        {"a bolt in a plane's half-space",
         {Solid(ShapeKind::Plane, {10, 0, 10}, {0, 0, 0}), Box({0.2f, 0.2f, 0.2f}, {0, -1, 0})},
         14},
        // Between a rounding's facet and the curve it stands for: outside the solid as drawn.
        {"a bolt under a rounding's curve but outside its facets",
         {Solid(ShapeKind::RoundedBox, {2, 2, 2}, {0, 0, 0}, 0.5f, 1),
          Box({0.005f, 0.005f, 0.005f}, {0.5f + 0.48f * 0.9239f, 0.5f + 0.48f * 0.3827f, 0})},
         120},
        {"the same bolt well inside the rounding",
         {Solid(ShapeKind::RoundedBox, {2, 2, 2}, {0, 0, 0}, 0.5f, 1),
          Box({0.005f, 0.005f, 0.005f}, {0.5f + 0.3f * 0.9239f, 0.5f + 0.3f * 0.3827f, 0})},
         108},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        for (const MeshShape& shape : c.shapes) mesh.Add(shape);
        const MeshGeometry geometry = HiddenTriangles::Build(mesh);
        EXPECT_EQ(geometry.indices.size() / 3, c.triangles) << c.name;
        // Dropping vertices means renumbering the indices, and one left with its old number could
        // point past the shortened array.
        for (uint32_t index : geometry.indices) ASSERT_LT(index, geometry.vertices.size()) << c.name;
    }
}

// The cabin's bottom at 1.2 - 0.275 = 0.925 is just below the body's top at 0.62 + 0.325 = 0.945,
// so there is a hidden floor to remove.
TEST(HiddenTrianglesTest, KeepsTheOutlineAndDropsTheVerticesOnlyHiddenTrianglesUsed) {
    Mesh mesh;
    mesh.Add(Solid(ShapeKind::RoundedBox, {1.9f, 0.65f, 4.0f}, {0, 0.62f, 0}, 0.18f, 2));
    mesh.Add(Solid(ShapeKind::RoundedBox, {1.6f, 0.55f, 2.0f}, {0, 1.2f, -0.2f}, 0.15f, 2));
    mesh.Add(Box({1.55f, 0.08f, 1.8f}, {0, 1.49f, -0.2f}));
    const MeshGeometry all = MeshGeometry::Build(mesh);
    const MeshGeometry kept = HiddenTriangles::Build(mesh);
    EXPECT_LT(kept.indices.size(), all.indices.size());
    EXPECT_LT(kept.vertices.size(), all.vertices.size());
    // The bounds are compared exactly, without a tolerance: removing what is inside must not shift
    // the outermost vertices at all.
    EXPECT_EQ(kept.boundsMin, all.boundsMin);
    EXPECT_EQ(kept.boundsMax, all.boundsMax);
    // Every vertex kept is used by a triangle kept.
    std::vector<bool> used(kept.vertices.size(), false);
    for (uint32_t index : kept.indices) used[index] = true;
    for (size_t i = 0; i < used.size(); ++i) EXPECT_TRUE(used[i]) << i;
}

}  // namespace
}  // namespace wl
