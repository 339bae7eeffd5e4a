#pragma once
// NavMeshAgent: walks its object over the navmesh toward a destination, steering around
// obstacles and other agents (DetourCrowd). It moves the object's position (at the mesh height
// plus baseOffset) and, with updateRotation, turns it toward where it walks.
//
// A fresh agent counts as arrived: remainingDistance() 0 and velocity() exactly zero. After
// SetDestination it walks until remainingDistance() <= max(stoppingDistance, a few centimetres),
// then stops with velocity() exactly zero. A destination it cannot reach is replaced by the
// reachable point nearest to it. Moving the object by hand moves the agent there (a warp).

#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace wl {

class NavMeshAgent : public Component {
public:
    // Tunables; changes apply at the next navigation step.
    float speed = 3.5f;             ///< world units per second
    float acceleration = 8;         ///< world units per second squared
    float angularSpeed = 120;       ///< degrees per second
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    float baseOffset = 0;           ///< the object's origin above the mesh surface
    bool updateRotation = true;

    /// Sends the agent toward `target` (or the nearest reachable point). False when the agent is
    /// not on a navmesh or no mesh lies near the target.
    bool SetDestination(glm::vec3 target);
    /// Stops where it is: arrived, velocity zero.
    void ResetPath();
    /// Places the agent (and its object) at the mesh point nearest to `position`.
    bool Warp(glm::vec3 position);

    /// Path length still to walk; 0 when it has arrived or has no destination.
    float remainingDistance() const { return remaining_; }
    /// World units per second; exactly zero when stopped.
    glm::vec3 velocity() const { return velocity_; }
    bool isOnNavMesh() const { return onNavMesh_; }
    bool hasPath() const { return hasTarget_; }
    /// Where it is heading (the reachable point chosen for the last SetDestination).
    glm::vec3 destination() const { return destination_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;

    int crowdIndex_ = -1;
    bool registered_ = false;
    bool onNavMesh_ = false;
    bool hasTarget_ = false;
    bool reportedNoNavigation_ = false;
    float remaining_ = 0;
    float closest_ = 0;    // the least remaining distance seen on the way, to notice being held off
    float stuckTime_ = 0;
    glm::vec3 velocity_{0};
    glm::vec3 destination_{0};
    glm::vec3 written_{0};  // the position last written to the object, to tell a warp by hand
    // Standing where it was placed, and the last crowd step left it exactly so (position, polygon).
    bool settled_ = false;
    bool parked_ = false;  // sitting out the present step
    // Where the crowd last looked for a shortcut along the path, and to which corner.
    glm::vec3 shortcutFrom_{0};
    glm::vec3 shortcutAimedAt_{0};
    glm::vec3 settledAt_{0};
    glm::vec3 stepFrom_{0};  // where the crowd's last move started, for the object to follow it
    // The corners ahead, kept while they hold: whether they are, where they were found, in which
    // polygon, with how many polygons on the path.
    bool cornersKept_ = false;
    glm::vec3 cornersFrom_{0};
    uint64_t cornersPoly_ = 0;
    int cornersPathCount_ = 0;
    uint64_t settledPoly_ = 0;
    float appliedSpeed_ = -1, appliedAcceleration_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
};

}  // namespace wl
