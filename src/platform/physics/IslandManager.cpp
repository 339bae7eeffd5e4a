/*
 * Numbers the dynamic bodies for Bullet's union-find and turns the sets it finds into island tags.
 * A step runs Gather, then updateActivationState, then storeIslandActivationState; shortPass_
 * carries the second's choice to the third, so both number the bodies alike.
 */
#include "platform/physics/IslandManager.h"

#include <algorithm>

namespace wl::physics {

void IslandManager::Gather(const std::vector<btRigidBody*>& dynamic) {
    dynamic_.clear();
    if (bulletsOnly_ || changed_) return;
    dynamic_.assign(dynamic.begin(), dynamic.end());
    std::sort(dynamic_.begin(), dynamic_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
}

void IslandManager::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    shortPass_ = false;
    if (bulletsOnly_ || changed_) {
        btSimulationIslandManager::updateActivationState(world, dispatcher);
        return;
    }
    shortPass_ = true;
    // Bullet's pass, for the dynamic bodies; the others already hold what it would write.
    int index = 0;
    for (btCollisionObject* object : dynamic_) {
        object->setIslandTag(index++);
        object->setCompanionId(-1);
        object->setHitFraction(btScalar(1));
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
}

void IslandManager::storeIslandActivationState(btCollisionWorld* world) {
    if (!shortPass_) {
        btSimulationIslandManager::storeIslandActivationState(world);
        // Cleared only after both halves of Bullet's pass have run, so the next step may go short.
        changed_ = false;
        return;
    }
    int index = 0;
    for (btCollisionObject* object : dynamic_) {
        object->setIslandTag(getUnionFind().find(index));
        // Bullet's island building reads m_sz as a place in the world's object array: bodies at
        // places 2 and 5 are elements 0 and 1, storing 2 and 5.
        getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();
        object->setCompanionId(-1);
        ++index;
    }
}

}  // namespace wl::physics
