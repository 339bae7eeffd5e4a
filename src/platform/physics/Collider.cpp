/*
 * Keeps a collider's definition buildable and ties its physics record to the time the component is
 * enabled. Awake and SetDefinition pass the definition through the same check, OnEnable registers
 * the collider and OnDisable unregisters it. A non-null body_ marks the time between, when a new
 * definition also reshapes the body.
 */
#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <cmath>

namespace wl {

ColliderDef CheckedColliderDef(ColliderDef def, std::string_view objectName) {
    auto fix = [&](float& value, float fallback, const char* what) {
        // NaN and infinity fail isfinite, so they are replaced just like zero and negative values.
        if (std::isfinite(value) && value > 0) return;
        Log::Error("Collider on '{}': {} must be a positive number, not {}; using {}", objectName, what, value, fallback);
        value = fallback;
    };
    fix(def.size.x, 1, "size.x");
    fix(def.size.y, 1, "size.y");
    fix(def.size.z, 1, "size.z");
    fix(def.radius, 0.5f, "radius");
    // Must follow the radius check, as the fallback is built from the corrected radius: radius -1
    // becomes 0.5, and height 0 then becomes 1.
    fix(def.height, 2 * def.radius, "height");
    if (def.shape == ColliderShape::Capsule && def.height < 2 * def.radius) {
        // A capsule shorter than its width is a sphere; say so rather than build something odd.
        Log::Warning("Collider on '{}': capsule height {} is less than twice its radius {}; it acts as a sphere",
                     objectName, def.height, def.radius);
        def.height = 2 * def.radius;
    }
    if (!std::isfinite(def.center.x) || !std::isfinite(def.center.y) || !std::isfinite(def.center.z)) {
        Log::Error("Collider on '{}': center must be finite; using the object's origin", objectName);
        def.center = glm::vec3(0);
    }
    return def;
}

Collider::Collider(ColliderDef def) : def_(def) {}

Collider::~Collider() = default;

void Collider::Awake() { def_ = CheckedColliderDef(def_, gameObject().name); }

void Collider::SetDefinition(const ColliderDef& def) {
    def_ = CheckedColliderDef(def, gameObject().name);
    if (body_) Physics::Of(world())->impl().Reshape(*this);
}

void Collider::SetTrigger(bool isTrigger) {
    if (def_.isTrigger == isTrigger) return;
    ColliderDef def = def_;
    def.isTrigger = isTrigger;
    SetDefinition(def);
}

RigidBody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object, so the nearest active body wins; a disabled one is
    // passed over and the search goes on to the ancestors.
    for (Transform* t = &transform(); t; t = t->parent()) {
        if (RigidBody* body = t->gameObject().GetComponent<RigidBody>(); body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

void Collider::OnEnable() {
    Physics* physics = Physics::Of(world());
    if (!physics) {
        // Logged once per collider, however often it is enabled again.
        if (!reportedNoPhysics_) {
            reportedNoPhysics_ = true;
            Log::Error("Collider on '{}' does nothing: its world has no Physics module "
                       "(add one where the world is made: world.EmplaceModule<Physics>())",
                       gameObject().name);
        }
        return;
    }
    physics->impl().Register(*this);
}

void Collider::OnDisable() {
    // Also covers a collider that was enabled in a world without Physics: it has no body, and the
    // module pointer used below would be null.
    if (!body_) return;
    Physics::Of(world())->impl().Unregister(*this);
}

}  // namespace wl
