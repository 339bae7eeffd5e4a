/*
 * Keeps a character's settings and the capsule derived from them in step, and hands each move to
 * the physics world, or applies it directly while the capsule is unregistered.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace wl {

namespace {

// Skin width, slope limit and push mass are not carried over; they stay in settings_. The capsule
// is solid because isTrigger keeps its default.
ColliderDef CapsuleOf(const CharacterControllerDef& def) {
    ColliderDef capsule;
    capsule.shape = ColliderShape::Capsule;
    capsule.center = def.center;
    capsule.radius = def.radius;
    capsule.height = def.height;
    capsule.filter = def.filter;
    return capsule;
}

}  // namespace

CharacterController::CharacterController(CharacterControllerDef def) : Collider(CapsuleOf(def)), settings_(def) {
    isCharacter_ = true;
}

void CharacterController::SetSettings(const CharacterControllerDef& def) {
    settings_ = def;
    SetDefinition(CapsuleOf(def));
}

unsigned CharacterController::Move(glm::vec3 delta) {
    if (!body_) {
        // Not in a physics world (disabled, or the world has none): move freely, as a plain transform.
        transform().SetPosition(transform().position() + delta);
        // A zero frame time gives zero velocity instead of a division by zero.
        const float dt = world().time().deltaTime();
        velocity_ = dt > 0 ? delta / dt : glm::vec3(0);
        grounded_ = false;
        flags_ = CollidedNone;
        return flags_;
    }
    return Physics::Of(world())->impl().MoveCharacter(*this, delta);
}

}  // namespace wl
