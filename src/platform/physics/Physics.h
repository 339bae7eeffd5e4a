#pragma once
// Physics: the world's rigid-body simulation on Bullet, as a WorldModule.
// Add it where the world is built: world.EmplaceModule<Physics>().
//
// Each frame (World::Tick step 3) it
//   1. picks up what the game moved: transforms of colliders and bodies changed since the last step;
//   2. steps in fixed 1/60 s substeps (at most maxSubSteps a frame; the rest of a long frame is dropped);
//   3. after each substep writes the poses of awake dynamic bodies back to their objects and turns
//      the touching pairs into begin/end events for every component of both objects.
// Objects already overlapping when a scene starts report their enter on the first step.
// Queries see the colliders where the last step left them.

#include "platform/core/WorldModule.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace wl {

class Collider;
class GameObject;
class PhysicsWorld;

struct PhysicsSettings {
    glm::vec3 gravity{0, -9.81f, 0};
    float fixedStep = 1.0f / 60.0f;
    int maxSubSteps = 4;
    /// A body that has stopped (slower than Bullet's sleeping thresholds) falls asleep after this
    /// many seconds at rest (its whole pile at once); Bullet alone waits two.
    float restBeforeSleep = 1.0f;
};

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;

    GameObject& gameObject() const;
};

/// Which colliders a query sees.
enum class QueryTriggers { Ignore, Collide };

class Physics : public WorldModule {
public:
    explicit Physics(PhysicsSettings settings = {});
    ~Physics() override;

    /// The world's physics, or nullptr when it has none.
    static Physics* Of(World& world);

    /// The closest collider along the ray within maxDistance (direction need not be unit length).
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      QueryTriggers triggers = QueryTriggers::Ignore) const;
    /// Every collider touching the sphere / the box (half extents, rotation), each once.
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                         QueryTriggers triggers = QueryTriggers::Collide) const;
    std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation = {1, 0, 0, 0},
                                      QueryTriggers triggers = QueryTriggers::Collide) const;

    glm::vec3 gravity() const;
    void SetGravity(glm::vec3 gravity);
    /// Substeps run since the module was made (for tests and the debug panel).
    long stepCount() const;
    int colliderCount() const;
    /// Dynamic bodies awake (not parked asleep), for benchmarks and the debug panel.
    int awakeBodyCount() const;

    void OnPhysics(World& world, float dt) override;
    void OnSceneUnloading(World& world) override;
    void OnSceneLoaded(World& world, const std::string& sceneName) override;
    void OnObjectDestroyed(GameObject& object) override;

private:
    friend class Collider;
    friend class RigidBody;
    friend class CharacterController;
    PhysicsWorld& impl() const { return *impl_; }

    std::unique_ptr<PhysicsWorld> impl_;
};

}  // namespace wl
