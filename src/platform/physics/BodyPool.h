#pragma once
// BodyPool: storage for the world's Bullet bodies, side by side in blocks. Bullet walks every
// body of its world several times a step (activation, islands, bounds, kinematic state), settled
// ones too; with thousands of parked wrecks those walks are bound by memory, and bodies allocated
// one by one among the game's own objects spread them over twice the memory. Internal to
// src/platform/physics.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace wl::physics {

class BodyPool {
public:
    struct Release {
        BodyPool* pool = nullptr;
        void operator()(btRigidBody* body) const;
    };
    using Body = std::unique_ptr<btRigidBody, Release>;

    BodyPool() = default;
    BodyPool(const BodyPool&) = delete;
    BodyPool& operator=(const BodyPool&) = delete;

    /// A new body; the pool must outlive it.
    Body Make(const btRigidBody::btRigidBodyConstructionInfo& info);

private:
    struct alignas(16) Slot {
        unsigned char bytes[sizeof(btRigidBody)];
    };
    static constexpr size_t kBlock = 256;

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    size_t usedInLast_ = kBlock;
    std::vector<Slot*> free_;  // the most recently freed last: a rebuilt body takes its old place
};

}  // namespace wl::physics
