/*
 * Builds rigid bodies in place in fixed blocks; a released slot is reused before a new one is
 * taken from the last block.
 */
#include "platform/physics/BodyPool.h"

#include <new>

namespace wl::physics {

BodyPool::Body BodyPool::Make(const btRigidBody::btRigidBodyConstructionInfo& info) {
    Slot* slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        // usedInLast_ starts at kBlock, so the very first Make allocates a block too.
        if (usedInLast_ == kBlock) {
            blocks_.push_back(std::make_unique<Slot[]>(kBlock));
            usedInLast_ = 0;
        }
        slot = &blocks_.back()[usedInLast_++];
    }
    return Body(new (slot->bytes) btRigidBody(info), Release{this});
}

void BodyPool::Release::operator()(btRigidBody* body) const {
    body->~btRigidBody();
    pool->free_.push_back(reinterpret_cast<Slot*>(body));
}

}  // namespace wl::physics
