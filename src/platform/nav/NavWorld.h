#pragma once
// NavWorld: the Detour side of the Navigation module (its pimpl): the mesh caches (per scene in
// memory, per geometry on disk in the data folder, then the meshes shipped with the game), the
// query object, the crowd (DetourCrowd holds the agents; the walking ones are stepped by our own
// loop over its pieces, every other physics step) and the registered agents. Internal to
// src/platform/nav.

#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/Navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace wl {

class NavMeshAgent;
class World;

class NavWorld {
public:
    explicit NavWorld(const NavigationSettings& settings);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    bool Build(World& world);
    void SetArea(std::optional<std::pair<glm::vec2, glm::vec2>> area) { area_ = area; }
    void SetDiskCache(std::unique_ptr<NavMeshCache> cache) { disk_ = std::move(cache); }
    void SetShipped(std::unique_ptr<NavMeshCache> shipped) { shipped_ = std::move(shipped); }
    bool hasMesh() const { return mesh_ != nullptr; }
    std::optional<uint64_t> meshKey() const { return meshKey_; }
    int buildCount() const { return builds_; }

    std::vector<glm::vec3> FindPath(glm::vec3 from, glm::vec3 to) const;
    std::optional<glm::vec3> Sample(glm::vec3 point, float maxDistance) const;

    /// Moves the crowd by dt and writes the agents' objects.
    void Update(float dt);

    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, glm::vec3 target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, glm::vec3 position);

private:
    struct Route {
        std::vector<glm::vec3> corners;  // empty: no path
        std::vector<dtPolyRef> polys;    // the polygons it crosses, from the start's to endRef
        dtPolyRef endRef = 0;
        glm::vec3 end{0};
    };
    struct CacheEntry {
        uint64_t hash = 0;
        NavMeshPtr mesh;
    };

    /// The mesh of `geometry` from the disk cache, else from the shipped meshes, else built (and
    /// stored in the disk cache).
    NavMeshPtr MeshFor(const NavGeometry& geometry, uint64_t key);
    void UseMesh(NavMeshPtr mesh);
    int CrowdCapacityFor(size_t agents) const;
    /// A crowd over the current mesh holding `capacity` agents, avoidance set up; nullptr on failure.
    dtCrowd* MakeCrowd(int capacity);
    /// Puts every registered agent into the crowd where its object stands, with its destination.
    void PlaceAll();
    /// A crowd with room for one more agent, everyone placed again; false at the settings' limit.
    bool GrowCrowd();
    enum class Company { Standing, Walking, Crowd };
    /// What the step does for the agent: obstacle avoidance only with something to avoid, a look
    /// for shortcuts now and then. Standing: where it was placed (no goal, no speed wanted);
    /// Walking: on its path, or arrived but still wanting speed (StepWalkers); Crowd: the rest
    /// (a path to plan again, one that failed), stepped by DetourCrowd itself.
    Company ChooseUpdateFlags(NavMeshAgent& agent, float dt);
    /// The crowd's step for the walkers, with the corners kept while they hold.
    void StepWalkers(float dt);
    void FindNeighbours(const NavMeshAgent& agent, dtCrowdAgent& state) const;
    void FindCorners(NavMeshAgent& agent, dtCrowdAgent& state, const dtQueryFilter* filter);
    void Separate(dtCrowdAgent& state) const;
    /// The velocity nearest the wanted one that keeps clear of the neighbours and the walls.
    void Avoid(dtCrowdAgent& state);
    void PushApart();
    /// Time to look for a shortcut along the path again (remembered as done if so).
    bool LookForShortcut(NavMeshAgent& agent, const dtCrowdAgent& state);
    /// Another agent may be among this one's neighbours in a step of dt.
    bool AgentWithinQueryRange(const NavMeshAgent& agent, float dt) const;
    /// No other agent can touch this one in a step of dt.
    bool NobodyNear(const NavMeshAgent& agent, float dt, float widestRadius) const;
    /// Some other agent is within reach(this one's crowd state, the other's) of this one.
    template <class Reach>
    bool AnotherWithin(const NavMeshAgent& agent, Reach reach) const;
    void Place(NavMeshAgent& agent, glm::vec3 position);
    void Stop(NavMeshAgent& agent);
    void ApplyParams(NavMeshAgent& agent);
    /// Moves the agents by dt: the walkers in our loop, the rest (but parked ones) by DetourCrowd.
    void StepCrowd(float dt);
    /// Writes the agent's object `along` (0 to 1) the crowd's last move; after a crowd step of
    /// crowdDt (0 between them) also what the agent reports (remaining distance, arrival).
    void WriteBack(NavMeshAgent& agent, float crowdDt, float dt, float along);
    /// The path from `from` (in polygon `fromRef`; 0: the polygon nearest to it) to `to`.
    Route Plan(glm::vec3 from, glm::vec3 to, dtPolyRef fromRef = 0) const;
    bool Nearest(glm::vec3 point, glm::vec3 extents, dtPolyRef& ref, glm::vec3& nearest) const;
    /// Nearest with a small search box, then a wide one (a destination may lie inside an obstacle).
    bool NearestGenerous(glm::vec3 point, dtPolyRef& ref, glm::vec3& nearest) const;

    NavigationSettings settings_;
    std::unordered_map<std::string, CacheEntry> cache_;
    std::unique_ptr<NavMeshCache> disk_;
    std::unique_ptr<NavMeshCache> shipped_;
    std::optional<uint64_t> meshKey_;
    std::optional<std::pair<glm::vec2, glm::vec2>> area_;
    NavMeshPtr mesh_;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    int crowdCapacity_ = 0;
    dtQueryFilter filter_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshAgent*> parked_;  // sitting out the present step
    std::vector<NavMeshAgent*> walkers_;  // stepped by StepWalkers this step
    dtObstacleAvoidanceQuery* avoidance_ = nullptr;
    int builds_ = 0;
    float ahead_ = 0;          // how far the crowd's time is ahead of the last step's end
    float move_ = 0;           // the time the crowd's last move covered
    bool newRequest_ = false;  // a destination set since the agents last moved
    float widestRadius_ = 0;
};

}  // namespace wl
