#pragma once
// Navigation: the world's navmesh and crowd (Recast/Detour + DetourCrowd), as a WorldModule.
// Add it where the world is built: world.EmplaceModule<Navigation>().
//
// When a scene has loaded it builds a navmesh from the scene's static solid colliders marked
// `navigationGeometry` (ground and obstacles); a scene loaded again with the same geometry reuses
// its mesh, and with a cache folder a later run loads it from disk instead of building it; the
// meshes shipped with the game's data spare even a first run the build. Each frame at the physics
// step it moves every NavMeshAgent and writes their objects' positions, so Update sees where they are.

#include "platform/core/WorldModule.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace wl {

class NavWorld;

struct NavigationSettings {
    float cellSize = 0.3f;     ///< horizontal resolution of the mesh (world units)
    float cellHeight = 0.2f;
    float agentRadius = 0.5f;  ///< the mesh keeps this far from obstacles
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45;  ///< degrees
    int maxAgents = 128;       ///< the crowd grows up to this many agents
};

class Navigation : public WorldModule {
public:
    explicit Navigation(NavigationSettings settings = {});
    ~Navigation() override;

    /// The world's navigation, or nullptr when it has none.
    static Navigation* Of(World& world);

    /// Builds (or takes from the cache) the mesh of the world's current scene now; what a scene
    /// load does. False when the scene has no navigation geometry.
    bool Build(World& world);
    /// The scene's walkable area on the ground (x, z): its meshes cover only this rectangle, not
    /// all of a large ground around a fenced lot. A scene builder sets it; it lasts until the
    /// scene unloads.
    void SetWalkableArea(glm::vec2 center, glm::vec2 size);
    /// Keeps built meshes in `folder` (one file per geometry) and looks there before building.
    /// Without it meshes live as long as the module. The browser build keeps them in memory only.
    void SetCacheFolder(const std::filesystem::path& folder);
    /// A read-only folder of meshes made ahead (the game's assets/navmesh, scripts/bake-navmeshes),
    /// asked when the cache folder has no file for a geometry. A damaged file there is reported and
    /// left; the mesh is built and stored in the cache folder. Read in the browser build too.
    void SetShippedFolder(const std::filesystem::path& folder);
    bool hasNavMesh() const;
    /// Meshes built from geometry so far (meshes from a cache or the shipped folder do not count).
    int buildCount() const;
    /// The key the current mesh is stored under (its file is `<key as 16 hex digits>.navmesh`);
    /// nothing without a mesh.
    std::optional<uint64_t> meshKey() const;

    /// The corners of the shortest path from `from` to `to`, both ends included, along the mesh.
    /// When `to` cannot be reached the path ends at the reachable point nearest to it; empty when
    /// `from` is not near the mesh.
    std::vector<glm::vec3> FindPath(glm::vec3 from, glm::vec3 to) const;
    /// The point of the mesh nearest to `point` within `maxDistance`, if any.
    std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const;

    void OnPhysics(World& world, float dt) override;
    void OnSceneLoaded(World& world, const std::string& sceneName) override;
    void OnSceneUnloading(World& world) override;

private:
    friend class NavMeshAgent;
    NavWorld& impl() const { return *impl_; }

    std::unique_ptr<NavWorld> impl_;
};

}  // namespace wl
