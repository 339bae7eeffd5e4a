#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace wl {

using physics::BodyKind;
using physics::CharacterRest;
using physics::ColliderBody;
using physics::Pose;
using physics::ToBt;
using physics::ToGlm;

namespace {

// An object on its way out (destroyed or deactivated) loses all its colliders next: rebinding
// what stays behind would only be undone.
bool Leaving(const GameObject& object) { return object.isBeingDestroyed() || !object.activeInHierarchy(); }

// Build stores the record in the user pointer. The temporary probes of the queries have none set,
// so they give nullptr, and callers must expect that.
ColliderBody* RecordOf(const btCollisionObject* object) {
    return object ? static_cast<ColliderBody*>(object->getUserPointer()) : nullptr;
}

ColliderBody* RecordOf(const btBroadphaseProxy* proxy) {
    return RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

Pose ReadPose(const Transform& transform) { return Pose{transform.position(), transform.rotation(), transform.lossyScale()}; }

// One sum tests all ten numbers: a NaN or an infinity in any of them carries through, and +inf
// plus -inf gives NaN, so opposite infinities do not cancel out.
bool Finite(const Pose& pose) {
    const float sum = pose.position.x + pose.position.y + pose.position.z + pose.rotation.x + pose.rotation.y +
                      pose.rotation.z + pose.rotation.w + pose.scale.x + pose.scale.y + pose.scale.z;
    return std::isfinite(sum);
}

// Sizes come from the definition times the absolute scale, so a mirrored object gets the same
// shape as a plain one. The 1e-3 floors keep a zero scale or size from making a degenerate shape.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderDef& def, glm::vec3 scale) {
    const glm::vec3 s = glm::max(glm::abs(scale), glm::vec3(1e-3f));
    switch (def.shape) {
        case ColliderShape::Sphere:
            // A sphere cannot be squashed, so the largest axis counts: radius 0.5 under scale (1,
            // 2, 3) becomes 1.5.
            return std::make_unique<btSphereShape>(std::max(def.radius * std::max({s.x, s.y, s.z}), 1e-3f));
        case ColliderShape::Capsule: {
            const float radius = std::max(def.radius * std::max(s.x, s.z), 1e-3f);
            const float height = def.height * s.y;
            // Bullet's capsule height covers only the straight part between the caps. Height 2
            // with radius 0.5 passes 1; a height below the diameter passes 0, which leaves a
            // sphere.
            return std::make_unique<btCapsuleShape>(radius, std::max(height - 2 * radius, 0.0f));
        }
        case ColliderShape::Box:
        default: {
            // size is the full edge length, hence the half. A box with half extents (1, 0.05, 1)
            // gets a margin of 0.01 below instead of 0.04.
            const glm::vec3 half = glm::max(def.size * 0.5f * s, glm::vec3(1e-3f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet's margin sits inside the box; a thin box needs a thinner one.
            box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
            return box;
        }
    }
}

// Two colliders pair in the broadphase only when their contact can matter: their filters let
// them meet, something moves, a trigger is involved or a dynamic body needs pushing, and they are
// not parts of one body. What depends on how each one moves is answered by the group and mask
// bits Bullet keeps with its proxy (MotionBits); the rest by the records.
bool MotionsPair(bool stillA, bool parkedA, bool triggerA, bool dynamicA, bool stillB, bool parkedB, bool triggerB,
                 bool dynamicB) {
    if (stillA && stillB) {
        // Two things at rest never meet, except a trigger and a parked body (a zone appearing
        // around sleeping junk still hears of it).
        if (!((parkedA && triggerB) || (parkedB && triggerA))) return false;
    }
    return triggerA || triggerB || dynamicA || dynamicB;
}

/// How a collider moves, as far as pairing goes: one bit each.
enum MotionClass { kStaticSolid, kStaticTrigger, kParked, kAwakeDynamic, kMovingSolid, kMovingTrigger, kMotionClasses };

struct MotionTraits {
    bool still, parked, trigger, dynamic;
};
constexpr MotionTraits kTraits[kMotionClasses] = {
    {true, false, false, false}, {true, false, true, false}, {true, true, false, true},
    {false, false, false, true}, {false, false, false, false}, {false, false, true, false},
};

MotionClass ClassOf(const ColliderBody& record) {
    if (record.parked) return kParked;
    if (record.kind == BodyKind::Dynamic) return kAwakeDynamic;
    if (record.isStill()) return record.trigger ? kStaticTrigger : kStaticSolid;
    return record.trigger ? kMovingTrigger : kMovingSolid;
}

struct Bits {
    int group;
    int mask;
};

/// The collider's Bullet group (its class) and mask (the classes it may pair with); a collider
/// that collides with nothing pairs with nothing.
Bits MotionBits(const ColliderBody& record) {
    if (!record.collides) return {0, 0};
    const MotionClass own = ClassOf(record);
    const MotionTraits& a = kTraits[own];
    int mask = 0;
    for (int other = 0; other < kMotionClasses; ++other) {
        const MotionTraits& b = kTraits[other];
        if (MotionsPair(a.still, a.parked, a.trigger, a.dynamic, b.still, b.parked, b.trigger, b.dynamic)) mask |= 1 << other;
    }
    return {1 << own, mask};
}

bool MotionsMeet(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return (a.m_collisionFilterGroup & b.m_collisionFilterMask) && (b.m_collisionFilterGroup & a.m_collisionFilterMask);
}

bool ShouldPair(const ColliderBody& a, const ColliderBody& b) {
    if (!a.filter.Meets(b.filter)) return false;
    if (a.owner && a.owner == b.owner) return false;
    const Transform& ta = a.collider->transform();
    const Transform& tb = b.collider->transform();
    if (&ta == &tb) return false;
    // Most colliders sit on objects of their own at the top: no parent, no walk up the chain.
    if (!ta.parent() && !tb.parent()) return true;
    return !ta.IsChildOf(tb) && !tb.IsChildOf(ta);
}

bool Queryable(const ColliderBody* record, QueryTriggers triggers) {
    return record && record->collides && (!record->trigger || triggers == QueryTriggers::Collide);
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, QueryTriggers t) : ClosestRayResultCallback(from, to), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Queryable(RecordOf(proxy), triggers); }
    QueryTriggers triggers;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* p, QueryTriggers t) : probe(p), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Queryable(RecordOf(proxy), triggers); }
    // Bullet may hand over the two objects in either order, so the probe is looked for on both
    // sides. A collider can report several points and then lands in found more than once; Overlap
    // removes the duplicates.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        // Bullet also reports points that are merely near. Only a gap of at most 0.1 mm counts as
        // touching.
        if (point.getDistance() > 1e-4f) return 0;
        const btCollisionObject* other =
            first->getCollisionObject() == probe ? second->getCollisionObject() : first->getCollisionObject();
        if (ColliderBody* record = RecordOf(other)) found.push_back(record->collider);
        return 0;
    }
    const btCollisionObject* probe;
    QueryTriggers triggers;
    std::vector<Collider*> found;
};

// What a character's sweeps and push-outs collide with: solid colliders outside its own subtree.
bool BlocksCharacter(const ColliderBody* record, const ColliderBody& self) {
    // The character's own body surrounds the swept capsule, so without the self test each move
    // would be blocked at its start.
    if (!record || record == &self || record->trigger || !record->collides) return false;
    return !record->collider->transform().IsChildOf(self.collider->transform());
}

// Finds the first surface that stands against the motion, rather than just the first surface met.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const ColliderBody& s, const btVector3& from, const btVector3& to, const btVector3& dir)
        : ClosestConvexResultCallback(from, to), self(s), direction(dir) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return BlocksCharacter(RecordOf(proxy), self); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // Bullet gives the hit normal either in world space or in the space of the object hit, and
        // the comparison with direction needs world space.
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Surfaces we move along or away from do not stop us (the floor under a walking character).
        if (normal.dot(direction) > -0.02f) return 1;
        // Only a hit that opposes the motion reaches the base class. A skipped one leaves
        // m_closestHitFraction as it was, so an obstacle further along can still be found. Walking
        // level over a flat floor gives a dot product of 0, above the -0.02 limit, and the floor
        // is skipped.
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const ColliderBody& self;
    btVector3 direction;
};

/// The solid colliders a character's queries could meet in a region, in the broadphase's order.
struct NearCallback : btBroadphaseAabbCallback {
    explicit NearCallback(const ColliderBody& s, std::vector<const btCollisionObject*>& out) : self(s), found(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const ColliderBody* record = RecordOf(proxy);
        if (!BlocksCharacter(record, self)) return true;
        if (!record->isStill()) moving = true;
        found.push_back(record->object.get());
        return true;
    }
    const ColliderBody& self;
    std::vector<const btCollisionObject*>& found;
    bool moving = false;
};

/// Bullet's convex sweep, over candidates gathered once by an AABB query of a region holding the
/// whole sweep instead of a broadphase ray walk per sweep. The candidates come in the broadphase's
/// own order (the same walk of the same trees), every one is put to the ray test Bullet's walk puts
/// its leaf to, and the survivors are measured in that order: ties between equally near hits go the
/// same way, so the answer is Bullet's.
void SweepAmong(const std::vector<const btCollisionObject*>& candidates, const btConvexShape& shape, const btTransform& from,
                const btTransform& to, btCollisionWorld::ConvexResultCallback& result) {
    btVector3 castLow, castHigh;
    if (from.getBasis() == btMatrix3x3::getIdentity() && to.getBasis() == btMatrix3x3::getIdentity()) {
        // A character's capsule never turns: Bullet's turn between the two is exactly none, and its
        // swept box is then the shape's own box at rest (the same numbers, a zero's sign aside).
        shape.getAabb(btTransform::getIdentity(), castLow, castHigh);
    } else {
        btVector3 linear, angular;
        btTransformUtil::calculateVelocity(from, to, 1.0f, linear, angular);
        btTransform turn;
        turn.setIdentity();
        turn.setRotation(from.getRotation());
        shape.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1.0f, castLow, castHigh);
    }

    const btVector3 unnormalized = to.getOrigin() - from.getOrigin();
    const btVector3 direction = unnormalized.fuzzyZero() ? btVector3(0, 0, 0) : unnormalized.normalized();
    btVector3 inverse;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
        signs[i] = inverse[i] < 0;
    }
    const btScalar reach = direction.dot(unnormalized);
    for (const btCollisionObject* object : candidates) {
        if (result.m_closestHitFraction == btScalar(0)) return;  // nothing can be nearer
        const btDbvtNode* leaf = static_cast<const btDbvtProxy*>(object->getBroadphaseHandle())->leaf;
        btVector3 bounds[2] = {leaf->volume.Mins() - castHigh, leaf->volume.Maxs() - castLow};
        btScalar hit = 1, nearest = 0;
        if (!btRayAabb2(from.getOrigin(), inverse, signs, bounds, hit, nearest, reach)) continue;
        btCollisionWorld::objectQuerySingle(&shape, from, to, const_cast<btCollisionObject*>(object), object->getCollisionShape(),
                                            object->getWorldTransform(), result, 0);
    }
}

// Keeps only the deepest overlap of one contact test. MoveCharacter resolves that one and tests
// again, since adding up the pushes of several points on one surface would move the capsule too
// far.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const ColliderBody& s, const btCollisionObject* p) : self(s), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return BlocksCharacter(RecordOf(proxy), self); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet's distance is negative for an overlap, so depth is positive there. deepest starts
        // at 0, which drops points that only touch or are still apart.
        const float depth = -point.getDistance();
        if (depth <= deepest) return 0;
        deepest = depth;
        // The normal sits on the second object and points toward the first.
        const btVector3 normal = first->getCollisionObject() == probe ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        push = ToGlm(normal) * depth;
        return 0;
    }
    const ColliderBody& self;
    const btCollisionObject* probe;
    float deepest = 0;
    glm::vec3 push{0};
};

}  // namespace

struct PhysicsWorld::PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        // Every proxy in the world is a registered collider's, with its motion bits.
        if (!MotionsMeet(*proxy0, *proxy1)) return false;
        const ColliderBody* a = RecordOf(proxy0);
        const ColliderBody* b = RecordOf(proxy1);
        if (!a || !b) return true;
        return ShouldPair(*a, *b);
    }
};

namespace {

// Bullet's default pools hold 4 096 manifolds and 4 096 pair algorithms (about 4 MB), and its
// pool allocator writes a link into every element when made: a thousand page faults, most of a
// headless start's physics. A level keeps well under a hundred manifolds; past the pools Bullet
// takes from the heap, so a bigger lot only allocates more, the same way.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : settings_(settings),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<physics::PairDispatcher>(*configuration_, physics::ContactTracker::kKeepDistance,
                                                             physics::ContactTracker::kBeginDistance)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<physics::DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())),
      filter_(std::make_unique<PairFilter>()) {
    if (!(settings_.fixedStep > 0)) settings_.fixedStep = 1.0f / 60.0f;
    settings_.maxSubSteps = std::max(settings_.maxSubSteps, 1);
    if (!(settings_.restBeforeSleep > 0)) settings_.restBeforeSleep = gDeactivationTime;
    dynamics_->setGravity(ToBt(settings_.gravity));
    // Bodies squeezed between a kinematic mover and a wall are pushed out by position, not by a
    // velocity they keep: without split impulses a wreck caught between the forklift and a
    // machine left the lot at 30 m/s.
    btContactSolverInfo& solver = dynamics_->getSolverInfo();
    solver.m_splitImpulse = 1;
    solver.m_splitImpulsePenetrationThreshold = -0.02f;
    // Sleeping and static objects keep their bounds; only moving ones need new ones each step.
    dynamics_->setForceUpdateAllAabbs(false);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& record : bodies_) dynamics_->removeRigidBody(record->object.get());
    // A registered collider's object is alive; its transform must not report to us any more.
    for (auto& watch : watches_) {
        if (watch->transform->watch() == watch.get()) watch->transform->SetWatch(nullptr);
    }
}

// Bullet passes the new value on to bodies that are active. A parked body gets it when Unpark adds
// it to the world again; nothing is woken here.
void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    settings_.gravity = gravity;
    dynamics_->setGravity(ToBt(gravity));
}

// ---- registration ---------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    if (collider.body_) return;
    auto owned = std::make_unique<ColliderBody>();
    ColliderBody& record = *owned;
    record.collider = &collider;
    record.id = nextId_++;
    record.index = static_cast<uint32_t>(bodies_.size());
    Watch(record);
    record.bornStep = stepCount_;
    record.motion.record = &record;
    record.motion.moved = &moved_;
    collider.body_ = &record;
    bodies_.push_back(std::move(owned));
    Classify(record);
    Build(record);
    AddToWorld(record);
    ParkIfPlacedAtRest(record);
    // A character owns the colliders beneath it (a vehicle's fork moves with it).
    if (collider.isCharacter_) Rebind(collider.gameObject());
}

void PhysicsWorld::Unregister(Collider& collider) {
    ColliderBody* record = collider.body_;
    if (!record) return;
    GameObject& object = collider.gameObject();
    const bool ownSideHears = object.activeInHierarchy() && !object.isBeingDestroyed();
    RemoveFromWorld(*record);
    SetAwake(*record, false);
    SetFresh(*record, false);
    RigidBody* carried = record->rigidbody;
    if (carried) {
        carried->velocity_ = ToGlm(record->object->getLinearVelocity());
        carried->angularVelocity_ = ToGlm(record->object->getAngularVelocity());
        carried->body_ = nullptr;
    }
    collider.body_ = nullptr;

    const uint32_t index = record->index;
    std::unique_ptr<ColliderBody> owned = std::move(bodies_[index]);
    if (index + 1 != bodies_.size()) {
        bodies_[index] = std::move(bodies_.back());
        bodies_[index]->index = index;
    }
    bodies_.pop_back();
    Unwatch(*owned);

    World& world = collider.world();
    contacts_.EndAll(*owned, world, ownSideHears);
    // Another solid collider of the object may carry the body now; followers lose a character.
    if (carried && carried->enabledInPhysics_ && !Leaving(carried->gameObject())) Rebind(carried->gameObject());
    if (collider.isCharacter_ && !Leaving(object)) Rebind(object);
}

void PhysicsWorld::Watch(ColliderBody& record) {
    // The transform tells us when it moves; until then the body costs nothing to keep in step.
    Transform& transform = record.collider->transform();
    auto* watch = static_cast<physics::WatchedTransform*>(transform.watch());
    if (!watch || watch->moved != &movedTransforms_) {
        // A transform watched by another world's physics (moved between worlds) reports here now.
        auto owned = std::make_unique<physics::WatchedTransform>();
        watch = owned.get();
        watch->moved = &movedTransforms_;
        watch->transform = &transform;
        watch->slot = watches_.size();
        watches_.push_back(std::move(owned));
        transform.SetWatch(watch);
    }
    watch->records.push_back(&record);
    record.watch = watch;
}

void PhysicsWorld::Unwatch(ColliderBody& record) {
    physics::WatchedTransform* watch = record.watch;
    if (!watch) return;
    record.watch = nullptr;
    std::vector<ColliderBody*>& records = watch->records;
    records.erase(std::remove(records.begin(), records.end(), &record), records.end());
    if (!records.empty()) return;
    if (watch->transform->watch() == watch) watch->transform->SetWatch(nullptr);
    watch->transform = nullptr;
    const size_t slot = watch->slot;
    retired_.push_back(std::move(watches_[slot]));
    if (slot + 1 != watches_.size()) {
        watches_[slot] = std::move(watches_.back());
        watches_[slot]->slot = slot;
    }
    watches_.pop_back();
}

void PhysicsWorld::Reshape(Collider& collider) {
    if (!collider.body_) return;
    // A new shape leaves the classification as it was, so Rebind would see no change without this
    // flag.
    collider.body_->forceRebuild = true;
    Rebind(collider.gameObject());
}

void PhysicsWorld::Attach(RigidBody& body) {
    // Set before Rebind, because Classify walks past rigid bodies that are not enabled.
    body.enabledInPhysics_ = true;
    Rebind(body.gameObject());
}

void PhysicsWorld::Detach(RigidBody& body) {
    body.enabledInPhysics_ = false;
    // Rebind saves the motion as well, but it is not run for an object on its way out, so the
    // velocities are read here first.
    if (ColliderBody* record = body.body_) {
        body.velocity_ = ToGlm(record->object->getLinearVelocity());
        body.angularVelocity_ = ToGlm(record->object->getAngularVelocity());
    }
    if (!Leaving(body.gameObject())) Rebind(body.gameObject());
}

// The settings also affect colliders on child objects that belong to this body, so all records
// attached to it are marked. Rebind then rebuilds them even where their kind stays the same.
void PhysicsWorld::ApplySettings(RigidBody& body) {
    if (!body.enabledInPhysics_) return;
    for (auto& record : bodies_) {
        if (record->attached == &body) record->forceRebuild = true;
    }
    Rebind(body.gameObject());
}

void PhysicsWorld::ObjectDestroyed(GameObject& object) {
    // Colliders leave in OnDisable; this catches any that did not.
    for (size_t i = 0; i < object.components().size(); ++i) {
        // The loop asks for the component list anew on each turn, because Unregister sends contact
        // events and a handler may change the list.
        if (auto* collider = object.components()[i]->As<Collider>(); collider && collider->body_) {
            Unregister(*collider);
        }
    }
}

void PhysicsWorld::Classify(ColliderBody& record) {
    Collider& collider = *record.collider;
    record.trigger = collider.isTrigger();
    record.filter = collider.definition().filter;
    record.rigidbody = nullptr;
    record.attached = nullptr;
    record.owner = nullptr;
    if (collider.isCharacter_) {
        record.kind = BodyKind::Character;
        record.owner = &collider.gameObject();
        record.collides = true;
        return;
    }
    for (Transform* t = &collider.transform(); t; t = t->parent()) {
        GameObject& object = t->gameObject();
        if (RigidBody* body = object.GetComponent<RigidBody>(); body && body->enabledInPhysics_) {
            record.attached = body;
            record.owner = &object;
            break;
        }
        if (t != &collider.transform()) {
            if (auto* character = object.GetComponent<CharacterController>(); character && character->body_) {
                record.owner = &object;
                break;
            }
        }
    }
    RigidBody* body = record.attached;
    record.collides = !body || body->detectCollisions();
    if (body && &body->gameObject() == &collider.gameObject() && !record.trigger &&
        (!body->body_ || body->body_ == &record)) {
        record.rigidbody = body;
        body->body_ = &record;
        record.kind = body->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
    } else if (record.owner || record.promoted) {
        record.kind = BodyKind::Moved;
    } else {
        record.kind = BodyKind::Static;
    }
}

btTransform PhysicsWorld::BodyTransform(const ColliderBody& record, const Pose& pose) const {
    const glm::vec3 offset = record.collider->definition().center;
    const glm::vec3 center = offset == glm::vec3(0) ? offset : pose.rotation * (offset * pose.scale);
    const glm::quat rotation = record.kind == BodyKind::Character ? glm::quat(1, 0, 0, 0) : pose.rotation;
    return btTransform(ToBt(rotation), ToBt(pose.position + center));
}

void PhysicsWorld::Build(ColliderBody& record) {
    const ColliderDef& def = record.collider->definition();
    record.pose = ReadPose(record.collider->transform());
    record.poseVersion = record.collider->transform().worldVersion();
    if (record.kind == BodyKind::Character) {
        // A character keeps a skin's gap to what it walks into; its presence in the world reaches
        // a little further, so what it presses against does touch it.
        const float pad = 1.5f * static_cast<const CharacterController*>(record.collider)->settings().skinWidth;
        const glm::vec3 s = glm::max(glm::abs(record.pose.scale), glm::vec3(1e-3f));
        ColliderDef inflated = def;
        inflated.radius += pad / std::max(s.x, s.z);
        inflated.height += 2 * pad / s.y;
        record.shape = MakeShape(inflated, record.pose.scale);
    } else {
        record.shape = MakeShape(def, record.pose.scale);
    }
    const btTransform placement = BodyTransform(record, record.pose);
    record.motion.target = placement;
    record.motion.standing = false;  // a new body has no motion saved yet
    record.motion.hasSpin = false;

    RigidBody* body = record.rigidbody;
    const bool dynamic = record.kind == BodyKind::Dynamic;
    const float mass = dynamic ? std::max(body->mass(), 1e-4f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) record.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, &record.motion, record.shape.get(), inertia);
    info.m_friction = 0.5f;
    info.m_restitution = 0;
    if (dynamic) {
        info.m_linearDamping = std::clamp(body->definition().drag, 0.0f, 1.0f);
        info.m_angularDamping = std::clamp(body->definition().angularDrag, 0.0f, 1.0f);
    }
    record.object = bodyPool_.Make(info);
    record.parked = false;
    contacts_.Wake(record);
    btRigidBody& object = *record.object;
    object.setUserPointer(&record);

    int flags = object.getCollisionFlags();
    if (record.kind != BodyKind::Static && !dynamic) {
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    // Triggers only report; characters push through Move, not through the solver.
    if (record.trigger || record.kind == BodyKind::Character) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    if (dynamic) {
        if (body->definition().freezeRotation) object.setAngularFactor(0);
        if (!body->useGravity()) object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        object.setLinearVelocity(ToBt(body->velocity_));
        object.setAngularVelocity(ToBt(body->angularVelocity_));
    }
}

void PhysicsWorld::AddToWorld(ColliderBody& record) {
    ++stillChanges_;
    btRigidBody& object = *record.object;
    // Every change of how it moves (parked, woken, promoted, rebuilt) comes back through here.
    const Bits bits = MotionBits(record);
    dynamics_->addRigidBody(&object, bits.group, bits.mask);
    // A collider that was static before its first step and now moves (a RigidBody added after
    // it) must not be put to sleep with the fresh statics after that step.
    SetFresh(record, record.kind == BodyKind::Static && !record.parked);
    if (record.parked) return;  // static in Bullet, asleep
    if (record.kind == BodyKind::Static) {
        // Awake for its first step, so it meets what sleeps inside it (a zone around parked junk).
        object.setActivationState(ACTIVE_TAG);
        dynamics_->SetAwakeStatic(object, true);
        return;
    }
    if (record.kind == BodyKind::Dynamic && !record.rigidbody->useGravity()) object.setGravity(btVector3(0, 0, 0));
    object.activate(true);
    SetAwake(record, record.kind == BodyKind::Dynamic);
}

void PhysicsWorld::SetFresh(ColliderBody& record, bool fresh) {
    if (fresh == record.fresh) return;
    record.fresh = fresh;
    if (fresh) {
        freshStatics_.push_back(&record);
    } else {
        freshStatics_.erase(std::remove(freshStatics_.begin(), freshStatics_.end(), &record), freshStatics_.end());
    }
}

// Adds the record to awake_ or takes it out; asking for the state it already has does nothing.
// awakeIndex is its slot, or -1 when it is not listed. On removal the last entry fills the hole:
// taking A out of A, B, C leaves C, B.
void PhysicsWorld::SetAwake(ColliderBody& record, bool awake) {
    if (awake == (record.awakeIndex >= 0)) return;
    if (awake) {
        record.awakeIndex = static_cast<int>(awake_.size());
        awake_.push_back(&record);
        return;
    }
    const auto index = static_cast<size_t>(record.awakeIndex);
    if (index + 1 != awake_.size()) {
        awake_[index] = awake_.back();
        awake_[index]->awakeIndex = static_cast<int>(index);
    }
    awake_.pop_back();
    record.awakeIndex = -1;
}

// Turns a sleeping dynamic body into one that is static for Bullet, so it costs nothing per step.
// kind stays Dynamic, and parked alone marks the state. The body leaves the world first because
// Bullet sorts bodies into static and moving when they are added.
void PhysicsWorld::Park(ColliderBody& record) {
    RemoveFromWorld(record);
    btRigidBody& object = *record.object;
    object.setLinearVelocity(btVector3(0, 0, 0));
    object.setAngularVelocity(btVector3(0, 0, 0));
    object.setMassProps(0, btVector3(0, 0, 0));  // static in Bullet's eyes
    // Set before AddToWorld, which then leaves the body asleep, and before the pair filter judges
    // it again.
    record.parked = true;
    SetAwake(record, false);
    AddToWorld(record);
}

void PhysicsWorld::Unpark(ColliderBody& record) {
    // Callers need not check first: a body that is not parked, or was listed twice for waking,
    // passes through unchanged.
    if (!record.parked) return;
    RemoveFromWorld(record);
    btRigidBody& object = *record.object;
    const float mass = std::max(record.rigidbody->mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    record.shape->calculateLocalInertia(mass, inertia);
    // Gives back the mass that Park took away, with the same lower limit as in Build. The inertia
    // is worked out again from the shape because Park set it to zero.
    object.setMassProps(mass, inertia);
    object.updateInertiaTensor();
    record.parked = false;
    contacts_.Wake(record);
    AddToWorld(record);
}

void PhysicsWorld::ParkSleepers() {
    // Runs from the back because Park removes the entry from awake_ and moves the last one into
    // its place; going backwards, that one has already been checked.
    for (size_t i = awake_.size(); i-- > 0;) {
        if (!awake_[i]->object->isActive()) Park(*awake_[i]);
    }
}

void PhysicsWorld::RemoveFromWorld(ColliderBody& record) {
    ++stillChanges_;
    dynamics_->removeRigidBody(record.object.get());
}

void PhysicsWorld::Rebuild(ColliderBody& record) {
    RemoveFromWorld(record);
    SetAwake(record, false);
    Build(record);
    AddToWorld(record);
    ParkIfPlacedAtRest(record);
}

void PhysicsWorld::Reshape(ColliderBody& record) {
    // A wreck growing in or squashed in a machine changes size every frame: it keeps its body, its
    // place in Bullet's lists and its broadphase pairs, where a new body would make all of them
    // again. The pairs' contact points were found on the old size and would hold the body up
    // where it no longer reaches, so they are dropped and found again. Its bounds follow with
    // the move after this.
    ++stillChanges_;
    std::unique_ptr<btCollisionShape> shape = MakeShape(record.collider->definition(), record.pose.scale);
    btRigidBody& object = *record.object;
    object.setCollisionShape(shape.get());
    record.shape = std::move(shape);
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), dispatcher_.get());
    if (record.kind == BodyKind::Dynamic && !record.parked) {
        const float mass = std::max(record.rigidbody->mass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        record.shape->calculateLocalInertia(mass, inertia);
        object.setMassProps(mass, inertia);
        object.updateInertiaTensor();
    }
}

void PhysicsWorld::ParkIfPlacedAtRest(ColliderBody& record) {
    if (record.kind != BodyKind::Dynamic || record.parked || stepCount_ != record.bornStep) return;
    const RigidBody& body = *record.rigidbody;
    if (!body.definition().startAsleep || body.velocity_ != glm::vec3(0) || body.angularVelocity_ != glm::vec3(0)) return;
    Park(record);
}

void PhysicsWorld::HastenSleep() {
    // Bullet counts each body's time at rest and puts a pile to sleep once all of it has rested
    // its two seconds; a body at rest counts faster here, so the pile sleeps sooner.
    const double extra = settings_.fixedStep * (gDeactivationTime / settings_.restBeforeSleep - 1);
    if (!(extra > 0)) return;
    for (ColliderBody* record : awake_) {
        btRigidBody& object = *record->object;
        const btScalar rested = object.getDeactivationTime();
        if (rested > 0) object.setDeactivationTime(rested + static_cast<btScalar>(extra));
    }
}

// Classifies all registered colliders at and below root again and rebuilds those whose role
// changed. It works in two passes: every claim on a rigid body is released before the first
// Classify, so an old carrier cannot keep the body from its new one.
void PhysicsWorld::Rebind(GameObject& root) {
    std::vector<ColliderBody*> found;
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (const auto& component : t->gameObject().components()) {
            if (auto* collider = component->As<Collider>(); collider && collider->body_) {
                found.push_back(collider->body_);
            }
        }
        // Children are pushed in reverse so that they come off the stack in their own order.
        for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
    }
    struct Before {
        BodyKind kind;
        const GameObject* owner;
        RigidBody* attached;
        RigidBody* rigidbody;
        bool collides;
    };
    std::vector<Before> before;
    before.reserve(found.size());
    for (ColliderBody* record : found) {
        before.push_back({record->kind, record->owner, record->attached, record->rigidbody, record->collides});
        if (RigidBody* body = record->rigidbody) {
            // The body's motion survives a rebuild.
            body->velocity_ = ToGlm(record->object->getLinearVelocity());
            body->angularVelocity_ = ToGlm(record->object->getAngularVelocity());
            body->body_ = nullptr;
        }
    }
    for (size_t i = 0; i < found.size(); ++i) {
        ColliderBody& record = *found[i];
        Classify(record);
        const Before& was = before[i];
        const bool changed = record.kind != was.kind || record.owner != was.owner || record.attached != was.attached ||
                             record.rigidbody != was.rigidbody || record.collides != was.collides;
        // An unchanged record keeps its Bullet object, and with it its sleep state and contacts.
        if (changed || record.forceRebuild) {
            record.forceRebuild = false;
            Rebuild(record);
        }
    }
}

// ---- the step -------------------------------------------------------------------------------

void PhysicsWorld::Step(World& world, float dt) {
    const double step = settings_.fixedStep;
    accumulator_ += std::max(dt, 0.0f);
    if (forceStep_) {
        forceStep_ = false;
        accumulator_ = std::max(accumulator_, step);
    }
    if (accumulator_ + 1e-6 < step) return;
    SyncFromTransforms();
    int steps = 0;
    while (accumulator_ + 1e-6 >= step && steps < settings_.maxSubSteps) {
        dynamics_->stepSimulation(static_cast<btScalar>(step), 0);
        HastenSleep();
        accumulator_ -= step;
        ++steps;
        ++stepCount_;
        WriteBack();
        GatherContacts(world);
        // Fresh statics have met what sleeps around them; from now on they cost nothing.
        for (ColliderBody* record : freshStatics_) {
            record->fresh = false;
            record->object->setActivationState(ISLAND_SLEEPING);
            dynamics_->SetAwakeStatic(*record->object, false);
        }
        freshStatics_.clear();
        ParkSleepers();
    }
    // A frame longer than the substeps allow drops the rest rather than falling behind for good.
    if (accumulator_ >= step) accumulator_ = 0;
}

void PhysicsWorld::SyncFromTransforms() {
    // Most bodies are settled: only transforms that reported a change are looked at. A reported
    // transform may since have lost its colliders (and even been freed): its record, kept until
    // now, says so. Reading the transform re-arms its report.
    syncing_.swap(movedTransforms_);
    for (TransformWatch* reported : syncing_) {
        auto& watch = static_cast<physics::WatchedTransform&>(*reported);
        if (!watch.transform) continue;
        const uint32_t version = watch.transform->worldVersion();
        // A sync may rebuild a body but never registers or unregisters one: the list stays put.
        for (ColliderBody* record : watch.records) {
            if (record->poseVersion == version) continue;  // already seen (physics moved it itself)
            record->poseVersion = version;
            SyncOne(*record);
        }
    }
    syncing_.clear();
    retired_.clear();
}

void PhysicsWorld::SyncOne(ColliderBody& record) {
    const Pose now = ReadPose(record.collider->transform());
    if (now == record.pose) return;
    if (!Finite(now)) {
        // Bullet cannot take it; the collider stays where it was until its object is sane again.
        if (!record.reportedBadPose) {
            record.reportedBadPose = true;
            Log::Error("Collider on '{}': its object's position, rotation or scale is not a finite number; "
                       "the collider stays where it was",
                       record.collider->gameObject().name);
        }
        return;
    }
    const bool stepped = stepCount_ > record.bornStep;
    const bool rescaled = now.scale != record.pose.scale;
    record.pose = now;
    const bool promoted = record.kind == BodyKind::Static && stepped;
    if (promoted || (rescaled && record.kind == BodyKind::Character)) {
        // A static collider that moves becomes kinematic for good; a character's shape is padded.
        btVector3 previous = record.object->getInterpolationWorldTransform().getOrigin();
        if (promoted) {
            record.promoted = true;
            record.kind = BodyKind::Moved;
        }
        if (RigidBody* body = record.rigidbody) {
            body->velocity_ = ToGlm(record.object->getLinearVelocity());
            body->angularVelocity_ = ToGlm(record.object->getAngularVelocity());
        }
        Rebuild(record);
        if (stepped && record.kind != BodyKind::Dynamic) {
            // Keep the motion since the last step, so what it moved into gets pushed.
            btTransform from = record.object->getWorldTransform();
            from.setOrigin(previous);
            record.object->setInterpolationWorldTransform(from);
        }
        return;
    }
    if (rescaled) Reshape(record);
    contacts_.Wake(record);
    // Placed before its first step, a body that starts asleep stays asleep where it was put.
    if (record.parked && stepped) Unpark(record);
    const btTransform placement = BodyTransform(record, now);
    btRigidBody& object = *record.object;
    record.motion.target = placement;
    if (record.kind == BodyKind::Dynamic || !stepped) {
        // The game placed it: a teleport.
        ++stillChanges_;
        object.setWorldTransform(placement);
        object.setInterpolationWorldTransform(placement);
        dynamics_->updateSingleAabb(&object);
    }
    if (record.kind != BodyKind::Static && !record.parked) object.activate(true);
}

void PhysicsWorld::WriteBack() {
    for (ColliderBody* record : moved_) {
        record->inMovedList = false;
        // The game drives all other kinds through their transforms, so writing those back would
        // work against it.
        if (record->kind != BodyKind::Dynamic) continue;
        const btTransform& placement = record->object->getWorldTransform();
        const glm::quat rotation = glm::normalize(ToGlm(placement.getRotation()));
        // Undoes the offset BodyTransform added: a body at (3, 2, 0) with center (0, 1, 0) and
        // scale 2 belongs to an object at (3, 0, 0) when unrotated.
        const glm::vec3 center = rotation * (record->collider->definition().center * record->pose.scale);
        Transform& transform = record->collider->transform();
        transform.SetPosition(ToGlm(placement.getOrigin()) - center);
        transform.SetRotation(rotation);
        // Read back rather than copied from the values just set, since passing through parent
        // transforms may round them. With the matching version stored too, the next sync does not
        // take this write for a teleport.
        record->pose = ReadPose(transform);
        record->poseVersion = transform.worldVersion();
    }
    moved_.clear();
}

void PhysicsWorld::GatherContacts(World& world) {
    contacts_.BeginStep();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* first = manifold->getBody0();
        const btCollisionObject* second = manifold->getBody1();
        // Pairs of sleepers were not looked at by Bullet: nothing changed there.
        if (!first->isActive() && !second->isActive()) continue;
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        ColliderBody* a = RecordOf(first);
        ColliderBody* b = RecordOf(second);
        if (!a || !b) continue;
        int best = 0;
        for (int p = 1; p < points; ++p) {
            if (manifold->getContactPoint(p).getDistance() < manifold->getContactPoint(best).getDistance()) best = p;
        }
        const btManifoldPoint& point = manifold->getContactPoint(best);
        const glm::vec3 where = (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
        // Bullet leaves a manifold's companion ids to its user: ours names the pair's contact.
        contacts_.Observe(manifold->m_companionIdA, *a, *b, point.getDistance(), where, ToGlm(point.m_normalWorldOnB));
        // Something solid pressing on a parked body wakes it for the next step.
        if (point.getDistance() <= 0.01f) {
            if (a->parked && second->hasContactResponse()) toUnpark_.push_back(a);
            if (b->parked && first->hasContactResponse()) toUnpark_.push_back(b);
        }
    }
    // Pairs with a trigger were measured by our own test, without a manifold.
    std::vector<physics::PairDispatcher::TriggerHit>& hits = dispatcher_->triggerHits();
    for (const physics::PairDispatcher::TriggerHit& hit : hits) {
        const glm::vec3 where = (ToGlm(hit.a->object->getWorldTransform().getOrigin()) +
                                 ToGlm(hit.b->object->getWorldTransform().getOrigin())) * 0.5f;
        contacts_.Observe(*hit.contact, *hit.a, *hit.b, hit.distance, where, glm::vec3(0));
    }
    hits.clear();
    contacts_.CloseStep();
    // Between reading the step and running handlers, while every record is still valid.
    for (ColliderBody* record : toUnpark_) Unpark(*record);
    toUnpark_.clear();
    contacts_.DeliverStep(world);
}

// ---- queries --------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                QueryTriggers triggers) const {
    const float length = glm::length(direction);
    // Negated comparisons also turn away NaN. A zero direction gives no hit.
    if (!(length > 1e-6f) || !(maxDistance > 0)) return std::nullopt;
    // The default distance is infinite, and an infinite end point would make the ray useless to
    // Bullet, so 100000 is the limit.
    const float reach = std::min(maxDistance, 1e5f);
    const glm::vec3 end = origin + direction / length * reach;
    RayCallback callback(ToBt(origin), ToBt(end), triggers);
    dynamics_->rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    if (!callback.hasHit()) return std::nullopt;
    ColliderBody* record = RecordOf(callback.m_collisionObject);
    if (!record) return std::nullopt;
    // The hit fraction runs along the shortened ray: 0.2 of a reach of 50 is a distance of 10,
    // whatever the length of direction was.
    return RaycastHit{record->collider, ToGlm(callback.m_hitPointWorld), glm::normalize(ToGlm(callback.m_hitNormalWorld)),
                      callback.m_closestHitFraction * reach};
}

std::vector<Collider*> PhysicsWorld::Overlap(btCollisionShape& shape, const btTransform& where, QueryTriggers triggers) const {
    // The probe is never added to the world, so it forms no pairs and other queries do not see it.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(where);
    OverlapCallback callback(&probe, triggers);
    dynamics_->contactTest(&probe, callback);
    std::vector<Collider*>& found = callback.found;
    // Sorted by address only to bring duplicates together; the order of the result carries no
    // meaning.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// ---- the character mover --------------------------------------------------------------------

unsigned PhysicsWorld::MoveCharacter(CharacterController& character, glm::vec3 delta) {
    ColliderBody& self = *character.body_;
    const CharacterControllerDef& settings = character.settings();
    Transform& transform = character.transform();
    const glm::vec3 scale = transform.lossyScale();
    const glm::vec3 centerOffset = transform.rotation() * (settings.center * scale);
    const glm::vec3 start = transform.position();
    glm::vec3 position = start + centerOffset;
    const float radius = std::max(settings.radius * std::max(std::abs(scale.x), std::abs(scale.z)), 1e-3f);
    btCapsuleShape shape(radius, std::max(settings.height * std::abs(scale.y) - 2 * radius, 0.0f));
    const float skin = std::max(settings.skinWidth, 1e-3f);
    const float walkableY = std::cos(glm::radians(std::clamp(settings.slopeLimit, 0.0f, 89.0f)));
    const float dt = character.world().time().deltaTime() > 0 ? character.world().time().deltaTime() : 1.0f / 60.0f;

    // Standing still, a character asks the same as last time: whether something sank into it and
    // whether it stands on ground. While the same solid colliders around it are all at rest and
    // unchanged, and it is in the same place, the answers are the same too.
    const bool standing = glm::length(delta) < 1e-6f;
    std::vector<const btCollisionObject*>& near = nearScratch_;  // swapped with the rest's: no allocation per move
    near.clear();
    bool nearAtRest = false;
    const float probeDepth = 2 * skin + 0.01f;
    if (standing) {
        btVector3 low, high, lowBelow, highBelow;
        shape.getAabb(btTransform(btQuaternion::getIdentity(), ToBt(position)), low, high);
        shape.getAabb(btTransform(btQuaternion::getIdentity(), ToBt(position - glm::vec3(0, probeDepth, 0))), lowBelow, highBelow);
        low.setMin(lowBelow);
        high.setMax(highBelow);
        const btVector3 pad(0.05f, 0.05f, 0.05f);  // Bullet's own queries stay well inside
        NearCallback gather(self, near);
        broadphase_->aabbTest(low - pad, high + pad, gather);
        nearAtRest = !gather.moving;
        const CharacterRest* rest = self.rest.get();
        if (nearAtRest && rest && rest->known && rest->stillChanges == stillChanges_ && rest->center == ToBt(position) &&
            rest->radius == shape.getRadius() && rest->halfHeight == shape.getHalfHeight() && rest->skin == skin &&
            rest->walkableY == walkableY && rest->near == near) {
            transform.SetPosition(position - centerOffset);
            character.velocity_ = (transform.position() - start) / dt;
            character.grounded_ = rest->grounded;
            character.flags_ = CollidedNone;
            return CollidedNone;
        }
    }
    const glm::vec3 standingAt = position;

    // Push out of whatever sank into the capsule since the last move.
    for (int i = 0; i < 4; ++i) {
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
        PenetrationCallback callback(self, &probe);
        dynamics_->contactTest(&probe, callback);
        if (callback.deepest <= 1e-3f) break;
        position += callback.push * 1.01f;
    }

    // Every sweep below stays within the move's length of here (each slide is no longer than what
    // was left), and the ground probe reaches a little below: one query finds all they can meet.
    // Standing where it stood, only the ground probe sweeps, inside the region already asked.
    const bool askedAlready = standing && position == standingAt;
    std::vector<const btCollisionObject*>& reachable = askedAlready ? near : sweepScratch_;
    const uint64_t reachableAt = stillChanges_;
    if (!askedAlready) {
        reachable.clear();
        btVector3 low, high;
        shape.getAabb(btTransform(btQuaternion::getIdentity(), ToBt(position)), low, high);
        const float span = glm::length(delta) + 0.05f;  // Bullet's own tests stay well inside the pad
        const btVector3 pad(span, span, span);
        NearCallback gather(self, reachable);
        broadphase_->aabbTest(low - pad - btVector3(0, probeDepth, 0), high + pad, gather);
    }
    // A push that wakes a parked body puts it back into the broadphase: then Bullet walks again.
    const auto sweep = [&](const btTransform& from, const btTransform& to, btCollisionWorld::ConvexResultCallback& result) {
        if (stillChanges_ == reachableAt) {
            SweepAmong(reachable, shape, from, to, result);
        } else {
            dynamics_->convexSweepTest(&shape, from, to, result);
        }
    };

    unsigned flags = CollidedNone;
    glm::vec3 remaining = delta;
    for (int i = 0; i < 4; ++i) {
        const float length = glm::length(remaining);
        if (length < 1e-6f) break;
        const glm::vec3 direction = remaining / length;
        const btTransform from(btQuaternion::getIdentity(), ToBt(position));
        const btTransform to(btQuaternion::getIdentity(), ToBt(position + remaining));
        SweepCallback found(self, from.getOrigin(), to.getOrigin(), ToBt(direction));
        sweep(from, to, found);
        if (!found.hasHit()) {
            position += remaining;
            break;
        }
        const float travel = std::max(found.m_closestHitFraction * length - skin, 0.0f);
        position += direction * travel;
        glm::vec3 normal = glm::normalize(ToGlm(found.m_hitNormalWorld));
        if (normal.y >= walkableY) {
            flags |= CollidedBelow;
        } else if (normal.y <= -0.7f) {
            flags |= CollidedAbove;
        } else {
            flags |= CollidedSides;
            // A wall: slide along it level, never up it.
            const glm::vec3 level(normal.x, 0, normal.z);
            if (glm::length(level) > 1e-4f) normal = glm::normalize(level);
        }
        ColliderBody* hit = RecordOf(found.m_hitCollisionObject);
        glm::vec3 leftover = remaining - direction * travel;
        if (hit && hit->kind == BodyKind::Dynamic && hit->rigidbody && hit->rigidbody->mass() <= settings.maxPushMass) {
            glm::vec3 push(-normal.x, 0, -normal.z);
            const float pushLength = glm::length(push);
            const float speed = pushLength > 1e-4f ? glm::dot(leftover, push / pushLength) / dt : 0.0f;
            if (speed > 0) {
                Unpark(*hit);
                push /= pushLength;
                btVector3 velocity = hit->object->getLinearVelocity();
                const float along = velocity.dot(ToBt(push));
                if (along < speed) velocity += ToBt(push * (speed - along));
                hit->object->setLinearVelocity(velocity);
                hit->object->activate(true);
            }
        }
        leftover -= normal * glm::dot(leftover, normal);
        remaining = leftover;
    }

    // Standing on something walkable?
    bool grounded = (flags & CollidedBelow) != 0;
    if (!grounded) {
        const btTransform from(btQuaternion::getIdentity(), ToBt(position));
        const btTransform to(btQuaternion::getIdentity(), ToBt(position - glm::vec3(0, probeDepth, 0)));
        SweepCallback probe(self, from.getOrigin(), to.getOrigin(), btVector3(0, -1, 0));
        sweep(from, to, probe);
        grounded = probe.hasHit() && probe.m_hitNormalWorld.normalized().y() >= walkableY;
    }

    if (standing) {
        if (!self.rest) self.rest = std::make_unique<CharacterRest>();
        CharacterRest& rest = *self.rest;
        // Only a stand that moved nothing can be taken again as it was.
        rest.known = nearAtRest && position == standingAt;
        rest.grounded = grounded;
        rest.stillChanges = stillChanges_;
        rest.center = ToBt(position);
        rest.radius = shape.getRadius();
        rest.halfHeight = shape.getHalfHeight();
        rest.skin = skin;
        rest.walkableY = walkableY;
        rest.near.swap(near);
    }
    transform.SetPosition(position - centerOffset);
    character.velocity_ = (transform.position() - start) / dt;
    character.grounded_ = grounded;
    character.flags_ = flags;
    return flags;
}

}  // namespace wl
