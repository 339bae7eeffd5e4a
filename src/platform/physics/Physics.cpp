/*
 * Forwards the module's calls to the PhysicsWorld it owns. The overlap queries first build a
 * Bullet shape on the stack that lives just for the call. OnPhysics drives the stepping, and the
 * scene hooks set a flag at unloading and clear it once the next scene is loaded.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace wl {

GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }

Physics::Physics(PhysicsSettings settings) : impl_(std::make_unique<PhysicsWorld>(settings)) {}

// Defined here because unique_ptr needs the complete PhysicsWorld to delete it, and the header
// only declares that type.
Physics::~Physics() = default;

Physics* Physics::Of(World& world) { return world.GetModule<Physics>(); }

std::optional<RaycastHit> Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           QueryTriggers triggers) const {
    return impl_->Raycast(origin, direction, maxDistance, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, QueryTriggers triggers) const {
    // A zero or negative radius becomes 1e-4, so the query acts almost as a point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return impl_->Overlap(sphere, btTransform(btQuaternion::getIdentity(), physics::ToBt(center)), triggers);
}

std::vector<Collider*> Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                           QueryTriggers triggers) const {
    // Negative extents count by their size; a zero one is raised so the box keeps some thickness.
    const glm::vec3 half = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
    btBoxShape box(physics::ToBt(half));
    // A smallest half extent of 0.05 gives a margin of 0.01; from 0.2 up, the 0.04 cap holds.
    box.setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return impl_->Overlap(box, btTransform(physics::ToBt(glm::normalize(rotation)), physics::ToBt(center)), triggers);
}

glm::vec3 Physics::gravity() const { return impl_->gravity(); }
void Physics::SetGravity(glm::vec3 gravity) { impl_->SetGravity(gravity); }
long Physics::stepCount() const { return impl_->stepCount(); }
int Physics::colliderCount() const { return impl_->colliderCount(); }
int Physics::awakeBodyCount() const { return impl_->awakeBodyCount(); }

void Physics::OnPhysics(World& world, float dt) { impl_->Step(world, dt); }

void Physics::OnSceneUnloading(World&) { impl_->SetUnloading(true); }

void Physics::OnSceneLoaded(World&, const std::string&) {
    impl_->SetUnloading(false);
    // What the new scene placed overlapping hears of it on this frame's step.
    impl_->ForceStepNextFrame();
}

void Physics::OnObjectDestroyed(GameObject& object) { impl_->ObjectDestroyed(object); }

}  // namespace wl
