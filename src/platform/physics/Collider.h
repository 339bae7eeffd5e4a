#pragma once
// Collider: a box, sphere or capsule on a game object, solid or a trigger.
//
// It follows its object's world transform (also as a child of a moving object) and takes part in
// the world's Physics from OnEnable to OnDisable. Alone it is static geometry; a static collider
// that moves after its first physics step is treated as kinematic from then on. With a RigidBody
// on the same object, the first solid collider there shapes the body; every other collider of the
// body's object and its children moves with it.
//
// Contacts reach every component of both objects (and of the rigid body's object) after the
// physics step: OnTriggerEnter/Exit when either side is a trigger, OnCollisionEnter/Exit when both
// are solid and one is a dynamic body. Disabling, deactivating or destroying a collider ends its
// contacts at once; the other side gets the exit.

#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace wl {

class RigidBody;
namespace physics {
struct ColliderBody;
}

enum class ColliderShape { Box, Sphere, Capsule };

/// Which colliders can meet at all: two meet (pair, report contacts, push each other) only when
/// each one's group is in the other's mask. The game names its groups; by default everything
/// meets everything. Pairs nobody would do anything with stay out of every physics step.
struct CollisionFilter {
    uint32_t group = 1;
    uint32_t mask = ~0u;
    bool Meets(const CollisionFilter& other) const { return (group & other.mask) != 0 && (other.group & mask) != 0; }
};

/// How a collider is built; sizes are in the object's local units (the object's scale applies).
struct ColliderDef {
    ColliderShape shape = ColliderShape::Box;
    glm::vec3 size{1};    ///< box: full extents
    glm::vec3 center{0};  ///< the shape's centre in the object's local space
    float radius = 0.5f;  ///< sphere and capsule
    float height = 2;     ///< capsule: full height including the caps, along local Y
    bool isTrigger = false;
    /// Static solid colliders marked so are the ground and obstacles of the scene's navmesh.
    bool navigationGeometry = false;
    CollisionFilter filter;
};

class Collider : public Component {
public:
    Collider() = default;
    explicit Collider(ColliderDef def);
    ~Collider() override;

    const ColliderDef& definition() const { return def_; }
    /// Replaces the shape; an enabled collider is rebuilt at once (its contacts carry on).
    void SetDefinition(const ColliderDef& def);
    bool isTrigger() const { return def_.isTrigger; }
    void SetTrigger(bool isTrigger);

    /// The rigid body this collider moves with (on its object or an ancestor), or nullptr.
    RigidBody* attachedRigidbody() const;
    /// Registered with the world's Physics (enabled, active, and the world has one).
    bool isRegistered() const { return body_ != nullptr; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    /// For CharacterController: a capsule that moves only through Move.
    bool isCharacter_ = false;

private:
    friend class PhysicsWorld;
    friend class CharacterController;
    friend class RigidBody;

    ColliderDef def_;
    physics::ColliderBody* body_ = nullptr;  // owned by the physics module while registered
    bool reportedNoPhysics_ = false;
};

/// Corrects a definition that cannot be built (zero or negative sizes), logging what was wrong.
ColliderDef CheckedColliderDef(ColliderDef def, std::string_view objectName);

}  // namespace wl
