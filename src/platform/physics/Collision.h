#pragma once
// Collision: what a component learns about a solid contact (OnCollisionEnter / OnCollisionExit).

#include "platform/physics/Collider.h"

#include <glm/glm.hpp>

namespace wl {

struct Collision {
    /// The other collider of the pair.
    Collider* collider = nullptr;
    /// The other side's rigid body, or nullptr when it has none.
    RigidBody* rigidbody = nullptr;
    /// Where the two touch (for an exit: where they last touched).
    glm::vec3 point{0};
    /// Points from the other collider toward this one.
    glm::vec3 normal{0};
    /// This side's velocity minus the other side's, at the moment of the event.
    glm::vec3 relativeVelocity{0};

    GameObject& gameObject() const { return collider->gameObject(); }
    Transform& transform() const { return collider->transform(); }
};

}  // namespace wl
