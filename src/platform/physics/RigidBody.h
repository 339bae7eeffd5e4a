#pragma once
// RigidBody: makes its object's collider a moving body. Dynamic bodies fall and are pushed, and
// write their pose back to the object after each physics step; kinematic ones follow the object's
// transform and push dynamic bodies out of their way. Bodies at rest fall asleep and then cost
// next to nothing until something touches or wakes them.
//
// The first solid Collider on the same object gives the body its shape; values set before the
// body exists (mass, velocity...) are kept and applied when it is built.

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace wl {

namespace physics {
struct ColliderBody;
}

struct RigidBodyDef {
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    bool detectCollisions = true;
    /// Keeps the body upright: no turning from contacts.
    bool freezeRotation = false;
    float drag = 0;            ///< linear damping, 0..1 per second
    float angularDrag = 0.05f; ///< angular damping, 0..1 per second
    /// Placed at rest (a wreck set down on the lot): asleep from the start, costing nothing until
    /// something touches, moves or wakes it, instead of settling for seconds first.
    bool startAsleep = false;
};

class RigidBody : public Component {
public:
    RigidBody() = default;
    explicit RigidBody(RigidBodyDef def);
    ~RigidBody() override;

    const RigidBodyDef& definition() const { return def_; }
    float mass() const { return def_.mass; }
    void SetMass(float mass);
    bool isKinematic() const { return def_.isKinematic; }
    void SetKinematic(bool isKinematic);
    bool useGravity() const { return def_.useGravity; }
    void SetUseGravity(bool useGravity);
    /// Off: the body and every collider that moves with it touch nothing (their contacts end at
    /// the next step); a dynamic body keeps falling.
    bool detectCollisions() const { return def_.detectCollisions; }
    void SetDetectCollisions(bool detect);

    /// World units per second.
    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 velocity);
    /// Radians per second about each world axis.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);
    /// A force for the next step (newtons), or an instant change of momentum.
    void AddForce(glm::vec3 force);
    void AddImpulse(glm::vec3 impulse);

    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    /// A parked (sleeping) body comes back into the simulation before anything moves it.
    void Unpark();

    RigidBodyDef def_;
    glm::vec3 velocity_{0};         // kept while no Bullet body exists
    glm::vec3 angularVelocity_{0};
    bool enabledInPhysics_ = false;
    physics::ColliderBody* body_ = nullptr;  // the collider record that carries the body
};

}  // namespace wl
