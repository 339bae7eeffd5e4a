#pragma once
// NavMeshBuilder: turns the navigation colliders of a world into triangles and the triangles into
// a Detour navmesh (one tile): its data, which NavMeshCache can keep on disk, and the mesh over
// that data. Internal to src/platform/nav.

#include "platform/nav/Navigation.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class dtNavMesh;

namespace wl {

class World;

struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle; normals point out of solids
    /// The closed convex solids among the triangles: first triangle and count of each.
    std::vector<std::pair<int, int>> solids;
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

/// Changes whenever the builder makes a different mesh from the same input, so meshes cached by
/// an older build are never taken for this one's (it is part of NavGeometry::Hash).
constexpr uint32_t kNavMeshBuilderVersion = 2;

/// The triangles of every active, static, solid collider marked navigationGeometry.
NavGeometry CollectNavGeometry(World& world);
/// The Detour tile data of the geometry's navmesh; empty (with a logged reason) when nothing
/// walkable came out.
std::vector<unsigned char> BuildNavMeshData(const NavGeometry& geometry, const NavigationSettings& settings);
/// A navmesh over a copy of tile data made by BuildNavMeshData (or checked by NavMeshCache: Detour
/// trusts it); nullptr when Detour refuses it.
NavMeshPtr LoadNavMesh(std::span<const unsigned char> data);
/// BuildNavMeshData, then LoadNavMesh.
NavMeshPtr BuildNavMesh(const NavGeometry& geometry, const NavigationSettings& settings);

}  // namespace wl
