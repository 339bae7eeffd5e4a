#include "platform/physics/PairDispatcher.h"

#include "platform/physics/ColliderBody.h"
#include "platform/physics/ShapeSeparation.h"

#include <new>

namespace wl::physics {

namespace {

bool Simple(const btCollisionShape* shape) {
    const int type = shape->getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

ColliderBody* RecordOf(const btCollisionObjectWrapper* wrapper) {
    return static_cast<ColliderBody*>(wrapper->getCollisionObject()->getUserPointer());
}

// Most pairs in the broadphase are of two sleepers (parked junk in a zone, a wreck on the ground):
// Bullet's own callback, reached through two calls, turns them away with this same first test.
void NearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* first = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!first->isActive() && !second->isActive()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

/// Bullet's per-pair object for a pair with a trigger: measures, never builds a manifold.
class PairDispatcher::TriggerPair : public btCollisionAlgorithm {
public:
    TriggerPair(const btCollisionAlgorithmConstructionInfo& info, PairDispatcher& owner)
        : btCollisionAlgorithm(info), owner_(owner) {}

    void processCollision(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second, const btDispatcherInfo&,
                          btManifoldResult*) override {
        const std::optional<float> distance = ShapeSeparation(*first->getCollisionShape(), first->getWorldTransform(),
                                                              *second->getCollisionShape(), second->getWorldTransform(), owner_.reach_, owner_.touching_);
        if (!distance || *distance > owner_.reach_) return;
        owner_.hits_.push_back({RecordOf(first), RecordOf(second), *distance, &contact_});
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray&) override {}

private:
    PairDispatcher& owner_;
    int contact_ = 0;
};

PairDispatcher::PairDispatcher(btCollisionConfiguration& configuration, float reach, float touching)
    : btCollisionDispatcher(&configuration), reach_(reach), touching_(touching) {
    setNearCallback(NearPair);
}

void PairDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info, btDispatcher* dispatcher) {
    // Bullet walks the pairs in their order and hands each to the near callback, which never asks
    // for a pair's removal; with its sorted order asked for, or another callback, Bullet's walk.
    if (pairs != checkedCache_) {
        checkedCache_ = pairs;
        hashedCache_ = dynamic_cast<btHashedOverlappingPairCache*>(pairs) != nullptr;
    }
    if (info.m_deterministicOverlappingPairs || getNearCallback() != NearPair || !hashedCache_) {
        return btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    }
    btBroadphasePairArray& array = pairs->getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i) NearPair(array[i], *this, info);
}

btCollisionAlgorithm* PairDispatcher::findAlgorithm(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                                                    btPersistentManifold* sharedManifold, ebtDispatcherQueryType queryType) {
    // Only the step's own pairs of two registered colliders: queries (overlaps, a character's
    // sweeps) probe with objects of their own and want Bullet's answer.
    if (queryType == BT_CONTACT_POINT_ALGORITHMS) {
        const ColliderBody* a = RecordOf(first);
        const ColliderBody* b = RecordOf(second);
        if (a && b && (a->trigger || b->trigger) && Simple(first->getCollisionShape()) && Simple(second->getCollisionShape())) {
            btCollisionAlgorithmConstructionInfo info(this, 0);
            info.m_manifold = sharedManifold;
            void* memory = allocateCollisionAlgorithm(sizeof(TriggerPair));
            return new (memory) TriggerPair(info, *this);
        }
    }
    return btCollisionDispatcher::findAlgorithm(first, second, sharedManifold, queryType);
}

}  // namespace wl::physics
