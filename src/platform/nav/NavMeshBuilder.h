#pragma once
// NavMeshBuilder: turns the navigation colliders of a world into triangles and the triangles into
// a Detour navmesh (one tile). Internal to src/platform/nav.

#include "platform/nav/Navigation.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <utility>
#include <memory>
#include <vector>

class dtNavMesh;

namespace wl {

class World;

struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle; normals point out of solids
    /// When set, the mesh covers only this ground rectangle (x, z from min to max).
    std::optional<std::pair<glm::vec2, glm::vec2>> area;

    bool empty() const { return triangles.empty(); }
    /// Identifies the geometry and the settings, so a cached mesh is reused only for the same input.
    uint64_t Hash(const NavigationSettings& settings) const;
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::shared_ptr<dtNavMesh>;

/// The triangles of every active, static, solid collider marked navigationGeometry.
NavGeometry CollectNavGeometry(World& world);
/// A navmesh of the geometry, or nullptr (with a logged reason) when nothing walkable came out.
NavMeshPtr BuildNavMesh(const NavGeometry& geometry, const NavigationSettings& settings);

}  // namespace wl
