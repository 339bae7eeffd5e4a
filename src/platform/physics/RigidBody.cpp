/*
 * Setters record each value in the component first and then push it into the Bullet body when a
 * dynamic one exists, so settings survive periods without a body. Changes to the kinematic or
 * collision switch go through PhysicsWorld::ApplySettings instead. Calls that move a dynamic body
 * follow one order: Unpark, change the Bullet object, then activate it. OnEnable and OnDisable
 * attach to and detach from the world's Physics module.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

namespace wl {

using physics::ToBt;
using physics::ToGlm;

RigidBody::RigidBody(RigidBodyDef def) : def_(def) {}

RigidBody::~RigidBody() = default;

namespace {

bool Dynamic(const physics::ColliderBody* record) { return record && record->kind == physics::BodyKind::Dynamic; }



}  // namespace

void RigidBody::SetMass(float mass) {
    // The finite test is needed for NaN, which would slip past `mass <= 0` because comparisons
    // with NaN are false.
    if (!std::isfinite(mass) || mass <= 0) {
        Log::Error("RigidBody on '{}': mass must be a positive number, not {}; it stays {}", gameObject().name, mass, def_.mass);
        return;
    }
    def_.mass = mass;
    // A parked body is static inside Bullet, so giving it mass here would contradict that state;
    // only def_ changes.
    if (Dynamic(body_) && !body_->parked) {
        btVector3 inertia(0, 0, 0);
        body_->shape->calculateLocalInertia(mass, inertia);
        body_->object->setMassProps(mass, inertia);
        // setMassProps stores the inverse inertia in local axes; this call refreshes the
        // world-space tensor the solver uses.
        body_->object->updateInertiaTensor();
    }
}

void RigidBody::SetKinematic(bool isKinematic) {
    if (def_.isKinematic == isKinematic) return;
    def_.isKinematic = isKinematic;
    if (enabledInPhysics_) Physics::Of(world())->impl().ApplySettings(*this);
}

void RigidBody::SetUseGravity(bool useGravity) {
    if (def_.useGravity == useGravity) return;
    def_.useGravity = useGravity;
    // The flag keeps a later change of the world's gravity from overwriting this body's own zero
    // gravity. Activation matters as well, since a sleeping body would hang in place after gravity
    // returns.
    if (Dynamic(body_)) {
        Unpark();
        btRigidBody& object = *body_->object;
        PhysicsWorld& physics = Physics::Of(world())->impl();
        if (useGravity) {
            object.setFlags(object.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            object.setGravity(ToBt(physics.gravity()));
        } else {
            object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            object.setGravity(btVector3(0, 0, 0));
        }
        object.activate(true);
    }
}

void RigidBody::SetDetectCollisions(bool detect) {
    if (def_.detectCollisions == detect) return;
    def_.detectCollisions = detect;
    if (enabledInPhysics_) Physics::Of(world())->impl().ApplySettings(*this);
}

glm::vec3 RigidBody::velocity() const { return body_ ? ToGlm(body_->object->getLinearVelocity()) : velocity_; }

void RigidBody::SetVelocity(glm::vec3 velocity) {
    // Kept even when a body exists, though velocity() then reads Bullet's value and not this copy.
    velocity_ = velocity;
    if (Dynamic(body_)) {
        Unpark();
        body_->object->setLinearVelocity(ToBt(velocity));
        body_->object->activate(true);
    }
}

glm::vec3 RigidBody::angularVelocity() const {
    return body_ ? ToGlm(body_->object->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(glm::vec3 velocity) {
    angularVelocity_ = velocity;
    if (Dynamic(body_)) {
        Unpark();
        body_->object->setAngularVelocity(ToBt(velocity));
        body_->object->activate(true);
    }
}

void RigidBody::AddForce(glm::vec3 force) {
    // Without a dynamic body the force is dropped, since there is no step to apply it over.
    if (!Dynamic(body_)) return;
    Unpark();
    body_->object->applyCentralForce(ToBt(force));
    body_->object->activate(true);
}

void RigidBody::AddImpulse(glm::vec3 impulse) {
    if (!Dynamic(body_)) {
        // Before a body exists the impulse is banked as a change of velocity: 10 along x on a mass
        // of 2 adds 5 to velocity_.x. Kinematic bodies ignore impulses.
        if (!body_ && !def_.isKinematic) velocity_ += impulse / def_.mass;
        return;
    }
    Unpark();
    body_->object->applyCentralImpulse(ToBt(impulse));
    body_->object->activate(true);
}

void RigidBody::Unpark() {
    if (body_ && body_->parked) Physics::Of(world())->impl().Unpark(*body_);
}

void RigidBody::WakeUp() {
    if (!body_) return;
    Unpark();
    body_->object->activate(true);
}

void RigidBody::Sleep() {
    // A parked body is already at rest and out of the per-step work. Otherwise the velocities are
    // cleared first, so that a later wake-up does not resume the old motion.
    if (!body_ || body_->parked) return;
    body_->object->setLinearVelocity(btVector3(0, 0, 0));
    body_->object->setAngularVelocity(btVector3(0, 0, 0));
    body_->object->setActivationState(ISLAND_SLEEPING);
}

// A component without a Bullet body counts as sleeping.
bool RigidBody::IsSleeping() const { return !body_ || body_->parked || !body_->object->isActive(); }

void RigidBody::OnEnable() {
    // The constructor takes its definition unchecked, so a bad mass is caught here before the body
    // is attached.
    if (def_.mass <= 0 || !std::isfinite(def_.mass)) {
        Log::Error("RigidBody on '{}': mass must be a positive number, not {}; using 1", gameObject().name, def_.mass);
        def_.mass = 1;
    }
    // Without a Physics module the colliders say so; the body just keeps its values.
    if (Physics* physics = Physics::Of(world())) physics->impl().Attach(*this);
}

void RigidBody::OnDisable() {
    // A body that never attached has nothing to detach.
    if (!enabledInPhysics_) return;
    if (Physics* physics = Physics::Of(world())) physics->impl().Detach(*this);
}

}  // namespace wl
