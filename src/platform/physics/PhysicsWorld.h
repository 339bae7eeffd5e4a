#pragma once
// PhysicsWorld: the Bullet side of the Physics module (its pimpl). It owns the Bullet world and
// one ColliderBody per registered collider, keeps them in step with the game's transforms, steps,
// writes dynamic bodies back and feeds the ContactTracker. Internal to src/platform/physics.

#include "platform/physics/ColliderBody.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/PairDispatcher.h"
#include "platform/physics/Physics.h"

#include <memory>
#include <optional>
#include <vector>

namespace wl {

class CharacterController;
class Collider;
class RigidBody;
class Transform;
class World;

class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Components come and go.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    /// The collider's definition changed: rebuild its shape in place.
    void Reshape(Collider& collider);
    void Attach(RigidBody& body);
    void Detach(RigidBody& body);
    /// Mass, kinematic, gravity or collision switch of a body changed.
    void ApplySettings(RigidBody& body);
    /// Brings a parked body back into the simulation (woken, pushed, moved by the game).
    void Unpark(physics::ColliderBody& record);
    void ObjectDestroyed(GameObject& object);

    void Step(World& world, float dt);
    void SetUnloading(bool unloading) { contacts_.SetUnloading(unloading); }
    /// The next frame runs at least one substep, however short it is.
    void ForceStepNextFrame() { forceStep_ = true; }

    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, QueryTriggers triggers) const;
    std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& where, QueryTriggers triggers) const;
    unsigned MoveCharacter(CharacterController& character, glm::vec3 delta);

    glm::vec3 gravity() const { return settings_.gravity; }
    void SetGravity(glm::vec3 gravity);
    long stepCount() const { return stepCount_; }
    int colliderCount() const { return static_cast<int>(bodies_.size()); }
    int awakeBodyCount() const { return static_cast<int>(awake_.size()); }
    physics::DynamicsWorld& dynamics() { return *dynamics_; }

private:
    struct PairFilter;

    void Classify(physics::ColliderBody& record);
    void Build(physics::ColliderBody& record);
    void AddToWorld(physics::ColliderBody& record);
    void RemoveFromWorld(physics::ColliderBody& record);
    /// Re-reads kind and owner of every registered collider under `root` and rebuilds those that changed.
    void Rebind(GameObject& root);
    void Rebuild(physics::ColliderBody& record);
    /// Gives the body a shape of its collider's new size, in place.
    void Reshape(physics::ColliderBody& record);
    void Watch(physics::ColliderBody& record);
    void Unwatch(physics::ColliderBody& record);
    void SyncFromTransforms();
    void SyncOne(physics::ColliderBody& record);
    void WriteBack();
    /// Dynamic bodies that fell asleep leave Bullet's per-step work: they become static there.
    void ParkSleepers();
    void Park(physics::ColliderBody& record);
    /// A body set down at rest that asks to start asleep is parked before its first step.
    void ParkIfPlacedAtRest(physics::ColliderBody& record);
    void HastenSleep();
    void SetAwake(physics::ColliderBody& record, bool awake);
    /// A static collider before its first step is awake to meet sleepers, and put to sleep after it.
    void SetFresh(physics::ColliderBody& record, bool fresh);
    void GatherContacts(World& world);
    btTransform BodyTransform(const physics::ColliderBody& record, const physics::Pose& pose) const;

    PhysicsSettings settings_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<physics::PairDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<physics::DynamicsWorld> dynamics_;
    std::unique_ptr<PairFilter> filter_;

    physics::BodyPool bodyPool_;  // before the records: it outlives their bodies
    std::vector<std::unique_ptr<physics::ColliderBody>> bodies_;
    /// The transforms of registered colliders and their records; each reports its moves into
    /// movedTransforms_. A record whose last collider left stays in retired_ until the next
    /// sync, as a report of it may still be waiting.
    std::vector<std::unique_ptr<physics::WatchedTransform>> watches_;
    std::vector<std::unique_ptr<physics::WatchedTransform>> retired_;
    std::vector<TransformWatch*> movedTransforms_;
    std::vector<TransformWatch*> syncing_;
    std::vector<physics::ColliderBody*> moved_;
    std::vector<physics::ColliderBody*> awake_;       // dynamic bodies not parked
    std::vector<physics::ColliderBody*> freshStatics_;
    std::vector<physics::ColliderBody*> toUnpark_;    // touched while parked, during a step
    physics::ContactTracker contacts_;
    uint32_t nextId_ = 1;
    double accumulator_ = 0;
    bool forceStep_ = false;
    long stepCount_ = 0;
    /// Counts every change to what is at rest in Bullet: bodies added, removed, re-added or
    /// placed by the game. A standing character's last findings hold while it stays the same.
    uint64_t stillChanges_ = 0;
    std::vector<const btCollisionObject*> nearScratch_;
    std::vector<const btCollisionObject*> sweepScratch_;  // what a moving character's sweeps can meet
};

}  // namespace wl
