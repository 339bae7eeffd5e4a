#pragma once
// CharacterController: an upright capsule moved only by Move. It slides along solid colliders
// (static, kinematic and dynamic), never passes through them, and gives light dynamic bodies a
// push. It is a Collider, so triggers see it (OnTriggerEnter(Collider&) with its object's tag).
// Colliders on its own object and children (a vehicle's fork) are ignored by its sweeps.
// Move applies no gravity: the caller decides every displacement.

#include "platform/physics/Collider.h"

#include <glm/glm.hpp>

namespace wl {

struct CharacterControllerDef {
    float radius = 0.5f;
    float height = 2;          ///< full height including the caps
    glm::vec3 center{0};       ///< the capsule's centre in the object's local space
    float skinWidth = 0.02f;   ///< gap kept to surfaces
    float slopeLimit = 45;     ///< degrees; steeper surfaces are walls
    float maxPushMass = 50;    ///< dynamic bodies this light or lighter get pushed
    CollisionFilter filter;    ///< what its presence in the world meets (its sweeps see every solid)
};

/// Which sides touched something during the last Move (bit flags).
enum CollisionFlags : unsigned { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController : public Collider {
public:
    CharacterController() : CharacterController(CharacterControllerDef{}) {}
    explicit CharacterController(CharacterControllerDef def);

    /// Moves by `delta` (world units) as far as solid colliders allow, sliding along them.
    unsigned Move(glm::vec3 delta);

    const CharacterControllerDef& settings() const { return settings_; }
    void SetSettings(const CharacterControllerDef& def);
    float radius() const { return settings_.radius; }
    float height() const { return settings_.height; }
    /// Standing on a walkable surface after the last Move.
    bool isGrounded() const { return grounded_; }
    /// The displacement of the last Move over the frame time.
    glm::vec3 velocity() const { return velocity_; }
    unsigned collisionFlags() const { return flags_; }

private:
    friend class PhysicsWorld;

    CharacterControllerDef settings_;
    bool grounded_ = false;
    glm::vec3 velocity_{0};
    unsigned flags_ = CollidedNone;
};

}  // namespace wl
