#pragma once
// ColliderBody: the physics module's record of one registered collider and its Bullet object.
// Internal to src/platform/physics (it includes Bullet).

#include "platform/core/Transform.h"
#include "platform/physics/BodyPool.h"
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace wl {
class Collider;
class GameObject;
class RigidBody;
}  // namespace wl

namespace wl::physics {

/// How a collider moves.
enum class BodyKind : uint8_t {
    Static,     // never moved since its first step: costs nothing, pairs only with moving things
    Moved,      // no body of its own but its transform moves (a child of a vehicle): kinematic
    Kinematic,  // a kinematic RigidBody
    Dynamic,    // a dynamic RigidBody
    Character,  // a CharacterController
};

/// An object's world placement as the physics last saw it.
struct Pose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    bool operator==(const Pose&) const = default;
};

struct ColliderBody;

/// The physics module's record of one watched transform: the colliders on it, reached from the
/// transform's report of a move without a lookup.
struct WatchedTransform : TransformWatch {
    Transform* transform = nullptr;  // nullptr once its last collider left
    size_t slot = 0;                 // position in PhysicsWorld's list
    std::vector<ColliderBody*> records;
};

/// Tells the physics module which dynamic bodies Bullet moved, and hands kinematic targets to it.
struct BodyMotion : btMotionState {
    ColliderBody* record = nullptr;
    std::vector<ColliderBody*>* moved = nullptr;
    btTransform target = btTransform::getIdentity();
    /// A kinematic body's last motion was from here to here: while it stays here, saving its
    /// motion again would write what is there already.
    bool standing = false;
    /// While it moves without turning, `standingAt` holds instead the rotation it keeps (basis)
    /// and the angular velocity Bullet worked out for it over a step of `spinStep` (origin): the
    /// angle between two equal rotations is the costly part of a save and depends on nothing
    /// else. Sharing the field keeps the motion as small as before.
    bool hasSpin = false;
    btScalar spinStep = 0;
    btTransform standingAt = btTransform::getIdentity();
    void getWorldTransform(btTransform& transform) const override { transform = target; }
    void setWorldTransform(const btTransform& transform) override;
};

/// What a character standing still last found around it: it finds the same again while the
/// same solid colliders, all at rest, are near, and it stands in the same place.
struct CharacterRest {
    bool known = false;
    bool grounded = false;
    uint64_t stillChanges = 0;  // PhysicsWorld's count of changes to colliders at rest
    btVector3 center{0, 0, 0};
    btScalar radius = 0;
    btScalar halfHeight = 0;
    float skin = 0;
    float walkableY = 0;
    std::vector<const btCollisionObject*> near;  // in the broadphase's order
};

struct ColliderBody {
    Collider* collider = nullptr;
    /// Set when this collider carries its RigidBody's Bullet body.
    RigidBody* rigidbody = nullptr;
    /// The RigidBody this collider moves with (own object or an ancestor), for events.
    RigidBody* attached = nullptr;
    /// The object of the body or character this collider belongs to: colliders of one owner never pair.
    const GameObject* owner = nullptr;
    uint32_t id = 0;
    uint32_t index = 0;  // position in PhysicsWorld's list
    BodyKind kind = BodyKind::Static;
    CollisionFilter filter;  // the collider's, read when it is classified
    bool trigger = false;
    bool collides = true;
    bool promoted = false;     // a static collider that moved: kinematic from then on
    bool forceRebuild = false;
    bool inMovedList = false;
    bool reportedBadPose = false;
    bool parked = false;       // a dynamic body asleep, kept in Bullet as static so it costs nothing
    bool fresh = false;        // a static collider before its first step: active, to meet sleepers
    int awakeIndex = -1;       // position in PhysicsWorld's list of awake dynamic bodies
    long bornStep = 0;         // the step count at registration: pose changes before a step are placement
    WatchedTransform* watch = nullptr;  // its transform's record
    Pose pose;                 // the object's pose when last synced
    uint32_t poseVersion = 0;  // its transform's world version when the pose was read
    std::unique_ptr<btCollisionShape> shape;
    BodyMotion motion;
    BodyPool::Body object;
    std::vector<uint32_t> contacts;  // the contact tracker's slots of the pairs it is in
    std::unique_ptr<CharacterRest> rest;  // a character's, once it stood still

    bool isActive() const { return object->isActive(); }
    /// Never moves by itself until woken: a static collider or a parked body.
    bool isStill() const { return kind == BodyKind::Static || parked; }
};

inline void BodyMotion::setWorldTransform(const btTransform&) {
    if (!record->inMovedList) {
        record->inMovedList = true;
        moved->push_back(record);
    }
}

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace wl::physics
