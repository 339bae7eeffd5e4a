#include "platform/nav/NavWorld.h"

#include "platform/core/Log.h"
#include "platform/core/Rotations.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourNode.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace wl {

namespace {

// An agent this close to where it goes has arrived, whatever its stopping distance.
constexpr float kArrivalDistance = 0.1f;
constexpr int kMaxPathPolys = 512;
// The polygons a crowd agent's corridor holds (DetourCrowd makes them for 256, one kept spare).
constexpr int kCorridorPolys = 255;
// An agent near its goal that has not got nearer for this long has arrived as far as it can.
constexpr float kStuckTime = 0.5f;
const glm::vec3 kSmallSearch(2, 4, 2);
const glm::vec3 kWideSearch(50, 50, 50);
// Room for every agent a level holds (two hiring spots with five workers each, their waiting
// workers); the crowd grows when more come, which places everyone in it again.
constexpr size_t kFirstCrowdCapacity = 32;
// Crowd steps are the costly part of navigation; one every other physics step (30 a second at 60)
// keeps agents steering around walls and each other as well.
constexpr int kStepsPerCrowdStep = 2;
// The crowd's own timings, which an agent walking alone keeps too: a path's far end is planned
// again after this long when the path ends short of its goal within this many polygons, and the
// path's polygons are looked over for a shorter way this often.
constexpr float kTargetReplanDelay = 1.0f;
constexpr int kCheckLookAhead = 10;
constexpr float kTopologyOptimizationInterval = 0.5f;
constexpr unsigned char kUpdateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;

glm::vec3 ToGlm(const float* v) { return {v[0], v[1], v[2]}; }

float RemainingAlongCorners(const dtCrowdAgent& agent) {
    float distance = 0;
    const float* previous = agent.npos;
    for (int i = 0; i < agent.ncorners; ++i) {
        const float* corner = &agent.cornerVerts[i * 3];
        distance += dtVdist(previous, corner);
        previous = corner;
    }
    // The crowd keeps just the next few corners. When the last of them is not the end of the path,
    // the rest is taken as a straight line to the target, which can be shorter than the real way.
    // Corners 3 and 4 units apart with the target 5 further on give 12.
    if (agent.ncorners == 0 || !(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        distance += dtVdist(previous, agent.corridor.getTarget());
    }
    return distance;
}

// As the crowd steers: toward the first corner, bending toward the next as it nears the first,
// slowing down over the last two radii before the end of the path.
void SteerAlongCorners(dtCrowdAgent& agent) {
    float direction[3] = {0, 0, 0};
    if (agent.ncorners > 0) {
        const float* first = &agent.cornerVerts[0];
        const float* next = &agent.cornerVerts[std::min(1, agent.ncorners - 1) * 3];
        float toFirst[3];
        float toNext[3];
        dtVsub(toFirst, first, agent.npos);
        dtVsub(toNext, next, agent.npos);
        toFirst[1] = toNext[1] = 0;
        const float firstDistance = dtVlen(toFirst);
        const float nextDistance = dtVlen(toNext);
        if (nextDistance > 0.001f) dtVscale(toNext, toNext, 1.0f / nextDistance);
        dtVset(direction, toFirst[0] - toNext[0] * firstDistance * 0.5f, 0,
               toFirst[2] - toNext[2] * firstDistance * 0.5f);
        dtVnormalize(direction);
    }
    const float slowDownRadius = agent.params.radius * 2;
    float toGoal = slowDownRadius;
    if (agent.ncorners > 0 && (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        toGoal = std::min(dtVdist2D(agent.npos, &agent.cornerVerts[(agent.ncorners - 1) * 3]), slowDownRadius);
    }
    agent.desiredSpeed = agent.params.maxSpeed;
    dtVscale(agent.dvel, direction, agent.desiredSpeed * toGoal / slowDownRadius);
}

// The offset on the ground from `near` to `self`, and its length squared.
float FlatOffset(const dtCrowdAgent& self, const dtCrowdAgent& near, float* away) {
    dtVsub(away, self.npos, near.npos);
    away[1] = 0;
    return dtVlenSqr(away);
}

// The crowd's velocity change, limited by the agent's acceleration, and the move by it.
void Integrate(dtCrowdAgent& agent, float dt) {
    const float maxChange = agent.params.maxAcceleration * dt;
    float change[3];
    dtVsub(change, agent.nvel, agent.vel);
    const float size = dtVlen(change);
    if (size > maxChange) dtVscale(change, change, maxChange / size);
    dtVadd(agent.vel, agent.vel, change);
    if (dtVlen(agent.vel) > 0.0001f) {
        dtVmad(agent.npos, agent.npos, agent.vel, dt);
    } else {
        dtVset(agent.vel, 0, 0, 0);
    }
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    float cosine = glm::dot(from, to);
    // A quaternion and its negative are the same rotation; flipping the sign makes the turn go the
    // short way round.
    if (cosine < 0) {
        to = -to;
        cosine = -cosine;
    }
    // The clamp keeps a dot product that rounding pushed above 1 from making acos return NaN.
    const float angle = glm::degrees(2.0f * std::acos(std::min(cosine, 1.0f)));
    if (angle <= maxDegrees || angle < 1e-3f) return to;
    // The turn is cut to a fraction of the whole: 90 degrees to go with 9 allowed gives 0.1.
    return Slerp(from, to, maxDegrees / angle);
}

}  // namespace

NavWorld::NavWorld(const NavigationSettings& settings) : settings_(settings) {
    settings_.maxAgents = std::max(settings_.maxAgents, 1);
    // Room for as many neighbours and wall segments as the crowd gives an agent.
    avoidance_ = dtAllocObstacleAvoidanceQuery();
    if (!avoidance_ || !avoidance_->init(DT_CROWDAGENT_MAX_NEIGHBOURS, 8)) {
        Log::Error("Navigation: could not set up obstacle avoidance; walkers steer round nobody");
        dtFreeObstacleAvoidanceQuery(avoidance_);
        avoidance_ = nullptr;
    }
}

NavWorld::~NavWorld() {
    dtFreeObstacleAvoidanceQuery(avoidance_);
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
}

// ---- the mesh -------------------------------------------------------------------------------

bool NavWorld::Build(World& world) {
    NavGeometry geometry = CollectNavGeometry(world);
    geometry.area = area_;
    if (geometry.empty()) {
        UseMesh(nullptr);
        meshKey_.reset();
        return false;
    }
    const uint64_t hash = geometry.Hash(settings_);
    CacheEntry& entry = cache_[world.sceneName()];
    if (!entry.mesh || entry.hash != hash) {
        entry.mesh = MeshFor(geometry, hash);
        entry.hash = hash;
    }
    UseMesh(entry.mesh);
    meshKey_ = mesh_ ? std::optional(hash) : std::nullopt;
    return mesh_ != nullptr;
}

NavMeshPtr NavWorld::MeshFor(const NavGeometry& geometry, uint64_t key) {
    for (NavMeshCache* folder : {disk_.get(), shipped_.get()}) {
        if (!folder) continue;
        const std::vector<unsigned char> stored = folder->Load(key);
        if (stored.empty()) continue;
        if (NavMeshPtr mesh = LoadNavMesh(stored)) return mesh;
    }
    const std::vector<unsigned char> data = BuildNavMeshData(geometry, settings_);
    ++builds_;
    if (data.empty()) return nullptr;
    NavMeshPtr mesh = LoadNavMesh(data);
    if (mesh && disk_) disk_->Store(key, data);
    return mesh;
}

void NavWorld::UseMesh(NavMeshPtr mesh) {
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
    mesh_ = std::move(mesh);
    ahead_ = 0;
    move_ = 0;
    for (NavMeshAgent* agent : agents_) {
        agent->crowdIndex_ = -1;
        agent->onNavMesh_ = false;
    }
    if (!mesh_) return;

    query_ = dtAllocNavMeshQuery();
    crowd_ = MakeCrowd(CrowdCapacityFor(agents_.size()));
    if (dtStatusFailed(query_->init(mesh_.get(), 4096)) || !crowd_) {
        Log::Error("Navigation: could not set up the path queries for the navmesh");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        dtFreeNavMeshQuery(query_);
        query_ = nullptr;
        mesh_.reset();
        return;
    }
    PlaceAll();
}

int NavWorld::CrowdCapacityFor(size_t agents) const {
    const size_t wanted = std::bit_ceil(std::max(agents, kFirstCrowdCapacity));
    return static_cast<int>(std::min(wanted, static_cast<size_t>(settings_.maxAgents)));
}

dtCrowd* NavWorld::MakeCrowd(int capacity) {
    dtCrowd* crowd = dtAllocCrowd();
    const float maxAgentRadius = std::max(settings_.agentRadius * 4, 3.0f);
    if (!crowd || !crowd->init(capacity, maxAgentRadius, mesh_.get())) {
        dtFreeCrowd(crowd);
        return nullptr;
    }
    crowdCapacity_ = capacity;
    // Obstacle avoidance of medium quality, as the Detour sample's default.
    dtObstacleAvoidanceParams avoidance;
    std::memcpy(&avoidance, crowd->getObstacleAvoidanceParams(0), sizeof(avoidance));
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    return crowd;
}

void NavWorld::PlaceAll() {
    for (NavMeshAgent* agent : agents_) {
        Place(*agent, agent->transform().position());
        if (agent->hasTarget_) SetDestination(*agent, agent->destination_);
    }
}

bool NavWorld::GrowCrowd() {
    if (crowdCapacity_ >= settings_.maxAgents) return false;
    dtCrowd* bigger = MakeCrowd(CrowdCapacityFor(agents_.size()));
    if (!bigger) return false;
    dtFreeCrowd(crowd_);
    crowd_ = bigger;
    for (NavMeshAgent* agent : agents_) agent->crowdIndex_ = -1;
    PlaceAll();
    return true;
}

bool NavWorld::Nearest(glm::vec3 point, glm::vec3 extents, dtPolyRef& ref, glm::vec3& nearest) const {
    if (!query_) return false;
    float found[3];
    ref = 0;
    // Detour reports success even when the box holds no polygon, leaving ref at 0, so both are
    // checked.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &extents.x, &filter_, &ref, found)) || !ref) return false;
    nearest = ToGlm(found);
    return true;
}

bool NavWorld::NearestGenerous(glm::vec3 point, dtPolyRef& ref, glm::vec3& nearest) const {
    // The small box is tried first, and the wide one only when it finds nothing.
    return Nearest(point, kSmallSearch, ref, nearest) || Nearest(point, kWideSearch, ref, nearest);
}

NavWorld::Route NavWorld::Plan(glm::vec3 from, glm::vec3 to, dtPolyRef fromRef) const {
    Route route;
    dtPolyRef startRef = fromRef;
    dtPolyRef endRef = 0;
    glm::vec3 start = from;
    glm::vec3 end;
    if (!query_ || (!startRef && !Nearest(from, kSmallSearch, startRef, start)) || !NearestGenerous(to, endRef, end))
        return route;
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    query_->findPath(startRef, endRef, &start.x, &end.x, &filter_, polys, &polyCount, kMaxPathPolys);
    if (polyCount == 0) return route;
    route.endRef = polys[polyCount - 1];
    if (route.endRef != endRef) {
        // Unreachable. The search visited every polygon it could reach; the goal becomes the point
        // of those nearest to it (Detour's own partial end is only the nearest polygon edge).
        std::vector<dtPolyRef> reached;
        const dtNodePool& nodes = *query_->getNodePool();
        for (int i = 1; i <= nodes.getNodeCount(); ++i) reached.push_back(nodes.getNodeAtIdx(static_cast<unsigned>(i))->id);
        float bestDistance = std::numeric_limits<float>::infinity();
        for (dtPolyRef ref : reached) {
            float closest[3];
            if (!ref || dtStatusFailed(query_->closestPointOnPoly(ref, &end.x, closest, nullptr))) continue;
            const float distance = glm::distance(ToGlm(closest), end);
            if (distance < bestDistance) {
                bestDistance = distance;
                route.endRef = ref;
                route.end = ToGlm(closest);
            }
        }
        end = route.end;
        query_->findPath(startRef, route.endRef, &start.x, &end.x, &filter_, polys, &polyCount, kMaxPathPolys);
        if (polyCount == 0) return Route{};
    }
    route.polys.assign(polys, polys + polyCount);
    float corners[kMaxPathPolys * 3];
    int cornerCount = 0;
    query_->findStraightPath(&start.x, &end.x, polys, polyCount, corners, nullptr, nullptr, &cornerCount, kMaxPathPolys);
    route.corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) route.corners.push_back(ToGlm(&corners[i * 3]));
    route.end = end;
    return route;
}

std::vector<glm::vec3> NavWorld::FindPath(glm::vec3 from, glm::vec3 to) const { return Plan(from, to).corners; }

std::optional<glm::vec3> NavWorld::Sample(glm::vec3 point, float maxDistance) const {
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    const float reach = std::max(maxDistance, 0.0f);
    // The search box reaches further at its corners than along its axes, so the distance is tested
    // too. With reach 1, a point 0.9 away on both x and z is about 1.27 off and is refused.
    if (!Nearest(point, glm::vec3(reach), ref, nearest) || glm::distance(point, nearest) > reach) return std::nullopt;
    return nearest;
}

// ---- agents ---------------------------------------------------------------------------------

void NavWorld::Add(NavMeshAgent& agent) {
    if (agent.registered_) return;
    agent.registered_ = true;
    agents_.push_back(&agent);
    // Without a crowd the agent just waits in the list until UseMesh places it.
    if (crowd_) Place(agent, agent.transform().position());
}

// Frees the crowd slot and drops the raw pointer from the list, so a disabled component is not
// touched by later updates. Its target is forgotten, so enabling it again does not resume the
// walk.
void NavWorld::Remove(NavMeshAgent& agent) {
    if (!agent.registered_) return;
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.registered_ = false;
    agent.onNavMesh_ = false;
    agent.hasTarget_ = false;
    agent.remaining_ = 0;
    agent.velocity_ = glm::vec3(0);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

void NavWorld::ApplyParams(NavMeshAgent& agent) {
    if (agent.appliedSpeed_ == agent.speed && agent.appliedAcceleration_ == agent.acceleration &&
        agent.appliedRadius_ == agent.radius && agent.appliedHeight_ == agent.height) {
        return;
    }
    agent.appliedSpeed_ = agent.speed;
    agent.appliedAcceleration_ = agent.acceleration;
    agent.appliedRadius_ = agent.radius;
    agent.appliedHeight_ = agent.height;
    dtCrowdAgentParams params{};
    params.radius = std::max(agent.radius, 0.01f);
    params.height = std::max(agent.height, 0.01f);
    params.maxSpeed = std::max(agent.speed, 0.0f);
    params.maxAcceleration = std::max(agent.acceleration, 0.01f);
    params.collisionQueryRange = params.radius * 12;
    params.pathOptimizationRange = params.radius * 30;
    params.separationWeight = 2;
    params.updateFlags = kUpdateFlags;
    params.obstacleAvoidanceType = 0;
    params.userData = &agent;
    if (agent.crowdIndex_ >= 0) crowd_->updateAgentParameters(agent.crowdIndex_, &params);
}

NavWorld::Company NavWorld::ChooseUpdateFlags(NavMeshAgent& agent, float dt) {
    dtCrowdAgent& state = *crowd_->getEditableAgent(agent.crowdIndex_);
    // An agent with no goal that has not walked since it was placed wants no speed: the avoidance
    // would sample only the zero velocity, which is what it gets without it.
    const bool standing = state.targetState == DT_CROWDAGENT_TARGET_NONE && state.desiredSpeed == 0 &&
                          state.dvel[0] == 0 && state.dvel[1] == 0 && state.dvel[2] == 0;
    // Nor is there anything to steer around for an agent with nobody in its query range: it walks
    // the velocity it wants. (Avoidance also weighs the mesh's edges, but only by where the
    // agent's centre would cross one, never its radius; the corridor keeps the centre on the mesh
    // anyway, and agents came as near the edges with it as without.)
    const bool avoid = !standing && AgentWithinQueryRange(agent, dt);
    unsigned char flags = avoid ? kUpdateFlags : kUpdateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE;
    if (!LookForShortcut(agent, state)) flags &= ~DT_CROWD_OPTIMIZE_VIS;
    state.params.updateFlags = flags;
    if (standing) return Company::Standing;
    // On a path the crowd has planned, the agent walks the step in our own loop over Detour's
    // pieces (StepWalkers), unless the crowd is about to plan the path's end again.
    const bool replanDue = state.targetReplanTime > kTargetReplanDelay &&
                           state.corridor.getPathCount() < kCheckLookAhead &&
                           state.corridor.getLastPoly() != state.targetRef;
    const bool path = state.targetState == DT_CROWDAGENT_TARGET_VALID || state.targetState == DT_CROWDAGENT_TARGET_NONE;
    return state.state == DT_CROWDAGENT_STATE_WALKING && path && !replanDue ? Company::Walking : Company::Crowd;
}

bool NavWorld::LookForShortcut(NavMeshAgent& agent, const dtCrowdAgent& state) {
    // The crowd looks along a ray for a shortcut to the corner after next. Looking again before
    // the agent has walked its own radius, with the same corner ahead, would rarely find a new
    // one, and a shortcut found that much later costs less than a body's width of path.
    const glm::vec3 aimedAt = state.ncorners > 0 ? ToGlm(&state.cornerVerts[std::min(1, state.ncorners - 1) * 3]) : ToGlm(state.npos);
    const float stride = state.params.radius;
    if (aimedAt == agent.shortcutAimedAt_ && dtVdist2DSqr(state.npos, &agent.shortcutFrom_.x) < stride * stride) return false;
    agent.shortcutFrom_ = ToGlm(state.npos);
    agent.shortcutAimedAt_ = aimedAt;
    return true;
}

template <class Reach>
bool NavWorld::AnotherWithin(const NavMeshAgent& agent, Reach reach) const {
    const dtCrowdAgent& state = *crowd_->getAgent(agent.crowdIndex_);
    for (const NavMeshAgent* other : agents_) {
        if (other == &agent || other->crowdIndex_ < 0) continue;
        const dtCrowdAgent& near = *crowd_->getAgent(other->crowdIndex_);
        const float distance = reach(state, near);
        if (dtVdist2DSqr(state.npos, near.npos) <= distance * distance) return true;
    }
    return false;
}

bool NavWorld::AgentWithinQueryRange(const NavMeshAgent& agent, float dt) const {
    // The crowd finds neighbours after the step's first moves: allow for both walking a step and
    // being pushed apart by the collision passes.
    return AnotherWithin(agent, [dt](const dtCrowdAgent& self, const dtCrowdAgent& near) {
        return self.params.collisionQueryRange + (self.params.maxSpeed + near.params.maxSpeed) * dt +
               2 * (self.params.radius + near.params.radius);
    });
}

bool NavWorld::NobodyNear(const NavMeshAgent& agent, float dt, float widestRadius) const {
    // As far as the other can get in one step before the crowd looks for overlaps: its speed, and
    // the collision passes' pushes (four, each under 0.35 of its and a neighbour's radius).
    return !AnotherWithin(agent, [dt, widestRadius](const dtCrowdAgent& self, const dtCrowdAgent& near) {
        return self.params.radius + near.params.radius + (dtVlen(near.vel) + near.params.maxSpeed) * dt +
               2 * (near.params.radius + widestRadius);
    });
}

void NavWorld::Place(NavMeshAgent& agent, glm::vec3 position) {
    if (agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.appliedSpeed_ = -1;  // parameters go in with the new slot
    agent.settled_ = false;
    agent.cornersKept_ = false;
    agent.shortcutFrom_ = glm::vec3(std::numeric_limits<float>::max());
    dtCrowdAgentParams params{};
    const float feet[3] = {position.x, position.y - agent.baseOffset, position.z};
    agent.crowdIndex_ = crowd_->addAgent(feet, &params);
    // The crowd starts small, as its update walks every slot, used or not. Grown, it holds every
    // agent again where it stands (this one too), on its way as before.
    if (agent.crowdIndex_ < 0 && GrowCrowd()) return;
    if (agent.crowdIndex_ < 0) {
        Log::Error("NavMeshAgent on '{}': the crowd is full ({} agents); raise NavigationSettings::maxAgents",
                   agent.gameObject().name, settings_.maxAgents);
        agent.onNavMesh_ = false;
        return;
    }
    ApplyParams(agent);
    const dtCrowdAgent* placed = crowd_->getAgent(agent.crowdIndex_);
    agent.onNavMesh_ = placed->state == DT_CROWDAGENT_STATE_WALKING;
    agent.stepFrom_ = ToGlm(placed->npos);
    if (agent.onNavMesh_) {
        agent.transform().SetPosition(ToGlm(placed->npos) + glm::vec3(0, agent.baseOffset, 0));
    }
    agent.written_ = agent.transform().position();
}

bool NavWorld::SetDestination(NavMeshAgent& agent, glm::vec3 target) {
    if (!crowd_ || agent.crowdIndex_ < 0 || !agent.onNavMesh_) return false;
    // Planned here once, so an unreachable target becomes the reachable point nearest to it (the
    // crowd would otherwise keep replanning toward the original one).
    dtCrowdAgent& state = *crowd_->getEditableAgent(agent.crowdIndex_);
    const Route route = Plan(ToGlm(state.npos), target, state.corridor.getFirstPoly());
    if (route.corners.empty()) return false;
    // The agent takes the planned path as it is, as the crowd would once it had planned the same
    // (in slices over the next steps). A path longer than the crowd's corridor holds ends at the
    // corridor's last polygon; the crowd plans the rest when the agent gets near it.
    const int count = std::min(static_cast<int>(route.polys.size()), kCorridorPolys);
    float corridorEnd[3];
    dtVcopy(corridorEnd, &route.end.x);
    if (count < static_cast<int>(route.polys.size()))
        query_->closestPointOnPoly(route.polys[count - 1], &route.end.x, corridorEnd, nullptr);
    state.corridor.setCorridor(corridorEnd, route.polys.data(), count);
    state.targetRef = route.endRef;
    dtVcopy(state.targetPos, &route.end.x);
    state.targetPathqRef = DT_PATHQ_INVALID;
    state.targetReplan = false;
    state.targetState = DT_CROWDAGENT_TARGET_VALID;
    state.targetReplanTime = 0;
    agent.cornersKept_ = false;
    newRequest_ = true;
    agent.hasTarget_ = true;
    agent.destination_ = route.end;
    agent.closest_ = std::numeric_limits<float>::infinity();
    agent.stuckTime_ = 0;
    agent.shortcutFrom_ = glm::vec3(std::numeric_limits<float>::max());
    // Until the crowd has taken the request, the planned length stands for what is left.
    float length = 0;
    for (size_t i = 1; i < route.corners.size(); ++i) length += glm::distance(route.corners[i - 1], route.corners[i]);
    agent.remaining_ = length;
    return true;
}

// Leaves remaining_ alone, so an agent that arrived keeps its last measured distance; ResetPath
// sets it to 0 itself.
void NavWorld::Stop(NavMeshAgent& agent) {
    agent.hasTarget_ = false;
    agent.velocity_ = glm::vec3(0);
    if (!crowd_ || agent.crowdIndex_ < 0) return;
    crowd_->resetMoveTarget(agent.crowdIndex_);
    dtCrowdAgent* state = crowd_->getEditableAgent(agent.crowdIndex_);
    // Dropping the target does not clear the velocities, and with them left the agent would coast
    // on.
    dtVset(state->vel, 0, 0, 0);
    dtVset(state->nvel, 0, 0, 0);
    dtVset(state->dvel, 0, 0, 0);
}

void NavWorld::ResetPath(NavMeshAgent& agent) {
    Stop(agent);
    agent.remaining_ = 0;
}

bool NavWorld::Warp(NavMeshAgent& agent, glm::vec3 position) {
    if (!crowd_) {
        agent.transform().SetPosition(position);
        return false;
    }
    const bool hadTarget = agent.hasTarget_;
    Place(agent, position);
    agent.hasTarget_ = false;
    agent.velocity_ = glm::vec3(0);
    agent.remaining_ = 0;
    // A warp moves the agent but does not cancel its errand: the old destination is planned again
    // from the new place.
    if (hadTarget) SetDestination(agent, agent.destination_);
    return agent.onNavMesh_;
}

void NavWorld::Update(float dt) {
    if (!crowd_ || agents_.empty()) return;
    widestRadius_ = 0;
    for (NavMeshAgent* agent : agents_) {
        // Moved by hand since the last step: the agent goes where the object is.
        if (agent->crowdIndex_ >= 0 && glm::distance(agent->transform().position(), agent->written_) > 1e-3f) {
            Warp(*agent, agent->transform().position());
        }
        if (agent->crowdIndex_ >= 0) ApplyParams(*agent);
        widestRadius_ = std::max(widestRadius_, agent->appliedRadius_);
    }
    // The crowd moves every kStepsPerCrowdStep steps, that much time ahead at once, and the objects
    // follow that move a step's worth each step, so they still move every step. A new destination
    // is taken at the next step all the same: the crowd then moves only as far ahead as usual.
    ahead_ -= dt;
    const bool crowdStep = ahead_ < -0.5f * dt || newRequest_;
    const float crowdDt = (kStepsPerCrowdStep - 1) * dt - ahead_;
    if (crowdStep) {
        StepCrowd(crowdDt);
        newRequest_ = false;
        ahead_ += crowdDt;
        move_ = crowdDt;
    }
    const float along = move_ > 0 ? std::clamp(1 - ahead_ / move_, 0.0f, 1.0f) : 1.0f;
    for (NavMeshAgent* agent : agents_) WriteBack(*agent, crowdStep ? crowdDt : 0, dt, along);
}

void NavWorld::StepCrowd(float dt) {
    // An agent standing where it was placed, that the last step left exactly as it was, and that
    // nobody can reach this step, would come out of this step the same again: it sits the step
    // out. The crowd steps only walking agents, and still shows it to the others as an obstacle;
    // so it does the walkers, which take their own step after the crowd's.
    parked_.clear();
    walkers_.clear();
    bool crowdNeeded = false;
    for (NavMeshAgent* agent : agents_) {
        agent->parked_ = false;
        if (agent->crowdIndex_ < 0) continue;
        const Company company = ChooseUpdateFlags(*agent, dt);
        dtCrowdAgent& state = *crowd_->getEditableAgent(agent->crowdIndex_);
        agent->stepFrom_ = ToGlm(state.npos);
        const bool standing = company == Company::Standing;
        if (standing && agent->settled_ && state.state == DT_CROWDAGENT_STATE_WALKING &&
            NobodyNear(*agent, dt, widestRadius_)) {
            state.state = DT_CROWDAGENT_STATE_INVALID;
            agent->parked_ = true;
            parked_.push_back(agent);
            continue;
        }
        if (company == Company::Walking) {
            state.state = DT_CROWDAGENT_STATE_INVALID;
            walkers_.push_back(agent);
        } else {
            // The crowd does nothing for an agent off the mesh.
            crowdNeeded = crowdNeeded || state.state == DT_CROWDAGENT_STATE_WALKING;
            agent->cornersKept_ = false;  // the crowd finds them
        }
        agent->settled_ = standing && state.state == DT_CROWDAGENT_STATE_WALKING;
        agent->settledAt_ = ToGlm(state.npos);
        agent->settledPoly_ = state.corridor.getFirstPoly();
    }
    if (crowdNeeded) crowd_->update(dt, nullptr);
    for (NavMeshAgent* agent : parked_) crowd_->getEditableAgent(agent->crowdIndex_)->state = DT_CROWDAGENT_STATE_WALKING;
    for (NavMeshAgent* agent : walkers_)
        crowd_->getEditableAgent(agent->crowdIndex_)->state = DT_CROWDAGENT_STATE_WALKING;
    StepWalkers(dt);
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0 || !agent->settled_ || agent->parked_) continue;
        const dtCrowdAgent& state = *crowd_->getAgent(agent->crowdIndex_);
        agent->settled_ = ToGlm(state.npos) == agent->settledAt_ && state.corridor.getFirstPoly() == agent->settledPoly_ &&
                          state.vel[0] == 0 && state.vel[1] == 0 && state.vel[2] == 0;
    }
}

void NavWorld::StepWalkers(float dt) {
    // The crowd's step for agents on a planned path, in its order (every walker's neighbours and
    // corners, then steering, then avoidance, then the moves, then pushing apart whoever overlaps),
    // less what a mesh that never changes under a running crowd does not need: the checks that the
    // path's polygons still exist. The wall segments around an agent (the local boundary), which
    // only avoidance reads, are brought up to date only for an agent that avoids. An agent that has
    // arrived (no path) keeps the velocity it wants and may still step aside.
    for (NavMeshAgent* agent : walkers_) {
        dtCrowdAgent& state = *crowd_->getEditableAgent(agent->crowdIndex_);
        const dtQueryFilter* filter = crowd_->getFilter(state.params.queryFilterType);
        const bool onPath = state.targetState == DT_CROWDAGENT_TARGET_VALID;
        if (onPath) state.targetReplanTime += dt;
        if (onPath && (state.params.updateFlags & DT_CROWD_OPTIMIZE_TOPO)) {
            state.topologyOptTime += dt;
            if (state.topologyOptTime >= kTopologyOptimizationInterval) {
                if (state.corridor.optimizePathTopology(query_, filter)) agent->cornersKept_ = false;
                state.topologyOptTime = 0;
            }
        }
        state.nneis = 0;
        if (state.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) {
            const float refresh = state.params.collisionQueryRange * 0.25f;
            if (dtVdist2DSqr(state.npos, state.boundary.getCenter()) > refresh * refresh) {
                state.boundary.update(state.corridor.getFirstPoly(), state.npos, state.params.collisionQueryRange,
                                      query_, filter);
            }
            FindNeighbours(*agent, state);
        }
        if (onPath) FindCorners(*agent, state, filter);
    }
    for (NavMeshAgent* agent : walkers_) {
        dtCrowdAgent& state = *crowd_->getEditableAgent(agent->crowdIndex_);
        if (state.targetState != DT_CROWDAGENT_TARGET_VALID) continue;
        SteerAlongCorners(state);
        if (state.params.updateFlags & DT_CROWD_SEPARATION) Separate(state);
    }
    for (NavMeshAgent* agent : walkers_) {
        dtCrowdAgent& state = *crowd_->getEditableAgent(agent->crowdIndex_);
        // With only walls to weigh avoidance would not keep the agent off them (it tests where the
        // centre crosses an edge, which the corridor already keeps on the mesh).
        if ((state.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) && state.nneis > 0) {
            Avoid(state);
        } else {
            dtVcopy(state.nvel, state.dvel);
        }
    }
    for (NavMeshAgent* agent : walkers_) Integrate(*crowd_->getEditableAgent(agent->crowdIndex_), dt);
    PushApart();
    for (NavMeshAgent* agent : walkers_) {
        dtCrowdAgent& state = *crowd_->getEditableAgent(agent->crowdIndex_);
        state.corridor.movePosition(state.npos, query_, crowd_->getFilter(state.params.queryFilterType));
        dtVcopy(state.npos, state.corridor.getPos());
        if (state.targetState != DT_CROWDAGENT_TARGET_VALID)
            state.corridor.reset(state.corridor.getFirstPoly(), state.npos);
    }
}

void NavWorld::FindNeighbours(const NavMeshAgent& agent, dtCrowdAgent& state) const {
    // The crowd's rule: the nearest few agents within the query range, not far above or below.
    const float range = state.params.collisionQueryRange;
    for (const NavMeshAgent* other : agents_) {
        if (other == &agent || other->crowdIndex_ < 0) continue;
        const dtCrowdAgent& near = *crowd_->getAgent(other->crowdIndex_);
        if (std::abs(state.npos[1] - near.npos[1]) >= (state.params.height + near.params.height) / 2) continue;
        const float distance = dtVdist2DSqr(state.npos, near.npos);
        if (distance > range * range) continue;
        int at = state.nneis;
        while (at > 0 && state.neis[at - 1].dist > distance) --at;
        if (at >= DT_CROWDAGENT_MAX_NEIGHBOURS) continue;
        const int kept = std::min(state.nneis, DT_CROWDAGENT_MAX_NEIGHBOURS - 1);
        for (int i = kept; i > at; --i) state.neis[i] = state.neis[i - 1];
        state.neis[at] = dtCrowdNeighbour{other->crowdIndex_, distance};
        state.nneis = kept + 1;
    }
}

void NavWorld::FindCorners(NavMeshAgent& agent, dtCrowdAgent& state, const dtQueryFilter* filter) {
    // The corners ahead (the path pulled straight from where the agent stands) come out the same
    // while it walks on in the same polygon of an unchanged path; they are found again after a
    // body's radius, near the first of them, and in a new polygon or on a changed path.
    const float stride = state.params.radius;
    const bool keep = agent.cornersKept_ && state.ncorners > 0 && state.corridor.getFirstPoly() == agent.cornersPoly_ &&
                      state.corridor.getPathCount() == agent.cornersPathCount_ &&
                      dtVdist2DSqr(state.npos, &agent.cornersFrom_.x) < stride * stride &&
                      dtVdist2DSqr(state.npos, state.cornerVerts) > stride * stride;
    if (!keep) {
        state.ncorners = state.corridor.findCorners(state.cornerVerts, state.cornerFlags, state.cornerPolys,
                                                    DT_CROWDAGENT_MAX_CORNERS, query_, filter);
        agent.cornersKept_ = true;
        agent.cornersFrom_ = ToGlm(state.npos);
        agent.cornersPoly_ = state.corridor.getFirstPoly();
        agent.cornersPathCount_ = state.corridor.getPathCount();
    }
    if ((state.params.updateFlags & DT_CROWD_OPTIMIZE_VIS) && state.ncorners > 0) {
        const float* next = &state.cornerVerts[std::min(1, state.ncorners - 1) * 3];
        state.corridor.optimizePathVisibility(next, state.params.pathOptimizationRange, query_, filter);
        agent.cornersKept_ = false;
    }
}

void NavWorld::Separate(dtCrowdAgent& state) const {
    // As the crowd does: away from each neighbour within the query range, more the nearer it is,
    // the wanted speed kept.
    const float reach = state.params.collisionQueryRange;
    float push[3] = {0, 0, 0};
    float count = 0;
    for (int i = 0; i < state.nneis; ++i) {
        float away[3];
        const float distanceSqr = FlatOffset(state, *crowd_->getAgent(state.neis[i].idx), away);
        if (distanceSqr < 0.00001f || distanceSqr > reach * reach) continue;
        const float distance = std::sqrt(distanceSqr);
        const float weight = state.params.separationWeight * (1.0f - dtSqr(distance / reach));
        dtVmad(push, push, away, weight / distance);
        count += 1;
    }
    if (count < 0.0001f) return;
    dtVmad(state.dvel, state.dvel, push, 1.0f / count);
    const float speedSqr = dtVlenSqr(state.dvel);
    const float wantedSqr = dtSqr(state.desiredSpeed);
    if (speedSqr > wantedSqr) dtVscale(state.dvel, state.dvel, wantedSqr / speedSqr);
}

void NavWorld::Avoid(dtCrowdAgent& state) {
    if (!avoidance_) {
        dtVcopy(state.nvel, state.dvel);
        return;
    }
    avoidance_->reset();
    for (int i = 0; i < state.nneis; ++i) {
        const dtCrowdAgent& near = *crowd_->getAgent(state.neis[i].idx);
        avoidance_->addCircle(near.npos, near.params.radius, near.vel, near.dvel);
    }
    for (int i = 0; i < state.boundary.getSegmentCount(); ++i) {
        const float* segment = state.boundary.getSegment(i);
        if (dtTriArea2D(state.npos, segment, segment + 3) < 0.0f) continue;  // facing away
        avoidance_->addSegment(segment, segment + 3);
    }
    avoidance_->sampleVelocityAdaptive(state.npos, state.params.radius, state.desiredSpeed, state.vel, state.dvel,
                                       state.nvel,
                                       crowd_->getObstacleAvoidanceParams(state.params.obstacleAvoidanceType), nullptr);
}

void NavWorld::PushApart() {
    // The crowd's four passes, each moving a walker out of whoever it overlaps by part of the
    // overlap (and sideways, by where it wants to go, off one standing exactly on it).
    constexpr float kResolveFactor = 0.7f;
    for (int pass = 0; pass < 4; ++pass) {
        for (NavMeshAgent* agent : walkers_) {
            dtCrowdAgent& state = *crowd_->getEditableAgent(agent->crowdIndex_);
            dtVset(state.disp, 0, 0, 0);
            float count = 0;
            for (int i = 0; i < state.nneis; ++i) {
                const dtCrowdAgent& near = *crowd_->getAgent(state.neis[i].idx);
                float away[3];
                const float distanceSqr = FlatOffset(state, near, away);
                const float reach = state.params.radius + near.params.radius;
                if (distanceSqr > reach * reach) continue;
                const float distance = std::sqrt(distanceSqr);
                float amount;
                if (distance < 0.0001f) {
                    if (agent->crowdIndex_ > state.neis[i].idx) {
                        dtVset(away, -state.dvel[2], 0, state.dvel[0]);
                    } else {
                        dtVset(away, state.dvel[2], 0, -state.dvel[0]);
                    }
                    amount = 0.01f;
                } else {
                    amount = (1.0f / distance) * ((reach - distance) * 0.5f) * kResolveFactor;
                }
                dtVmad(state.disp, state.disp, away, amount);
                count += 1;
            }
            if (count > 0.0001f) dtVscale(state.disp, state.disp, 1.0f / count);
        }
        for (NavMeshAgent* agent : walkers_) {
            dtCrowdAgent& state = *crowd_->getEditableAgent(agent->crowdIndex_);
            dtVadd(state.npos, state.npos, state.disp);
        }
    }
}

void NavWorld::WriteBack(NavMeshAgent& agent, float crowdDt, float dt, float along) {
    if (agent.crowdIndex_ < 0) return;
    // The step did not touch a parked agent: what was written last time still holds, unless its
    // object was nudged by less than a warp since (it is put back on the mesh then, as always).
    if (agent.parked_ && !agent.hasTarget_ && agent.transform().position() == agent.written_) return;
    const dtCrowdAgent& state = *crowd_->getAgent(agent.crowdIndex_);
    agent.onNavMesh_ = state.state == DT_CROWDAGENT_STATE_WALKING;
    if (!agent.onNavMesh_) {
        agent.velocity_ = glm::vec3(0);
        return;
    }
    if (agent.hasTarget_ && crowdDt > 0) {
        switch (state.targetState) {
            case DT_CROWDAGENT_TARGET_VALID:
                agent.remaining_ = RemainingAlongCorners(state);
                agent.destination_ = ToGlm(state.corridor.getTarget());
                if (agent.remaining_ < agent.closest_ - 0.01f) {
                    agent.closest_ = agent.remaining_;
                    agent.stuckTime_ = 0;
                } else {
                    agent.stuckTime_ += crowdDt;
                }
                if (agent.remaining_ <= std::max(agent.stoppingDistance, kArrivalDistance)) {
                    Stop(agent);
                } else if (agent.stuckTime_ > kStuckTime && agent.remaining_ <= agent.stoppingDistance + 2 * agent.radius) {
                    // Within reach but held off (a goal against a wall, other agents on the same
                    // spot): this is as near as it gets, so here is where it arrives.
                    Stop(agent);
                    agent.destination_ = ToGlm(state.npos);
                    agent.remaining_ = std::min(agent.remaining_, agent.stoppingDistance);
                }
                break;
            case DT_CROWDAGENT_TARGET_NONE:
            case DT_CROWDAGENT_TARGET_FAILED:
                // No way there at all: stop where it is.
                Stop(agent);
                agent.remaining_ = 0;
                break;
            default:
                break;  // the path is still being planned
        }
    }
    agent.velocity_ = agent.hasTarget_ ? ToGlm(state.vel) : glm::vec3(0);

    Transform& transform = agent.transform();
    const glm::vec3 feet = along >= 1 ? ToGlm(state.npos) : glm::mix(agent.stepFrom_, ToGlm(state.npos), along);
    transform.SetPosition(feet + glm::vec3(0, agent.baseOffset, 0));
    agent.written_ = transform.position();
    const glm::vec3 heading(agent.velocity_.x, 0, agent.velocity_.z);
    if (agent.updateRotation && glm::length(heading) > 0.05f) {
        transform.SetRotation(RotateTowards(transform.rotation(), LookRotation(heading), agent.angularSpeed * dt));
    }
}

}  // namespace wl
