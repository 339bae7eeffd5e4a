#pragma once
// PairDispatcher: Bullet's collision dispatcher, except that a pair with a trigger in it is
// answered by our own overlap test (ShapeSeparation) instead of a contact manifold: a trigger
// only needs to know whether something is in it. Bullet keeps one algorithm object per
// broadphase pair; ours remembers the pair's contact for the tracker and lists the pairs within
// reach after each step. Internal to src/platform/physics.

#include <btBulletCollisionCommon.h>

#include <vector>

namespace wl::physics {

struct ColliderBody;

class PairDispatcher : public btCollisionDispatcher {
public:
    /// A trigger pair no further apart than `reach` in the last step.
    struct TriggerHit {
        ColliderBody* a;
        ColliderBody* b;
        float distance;
        int* contact;  // the pair's memory of its contact (see ContactTracker::Observe); valid until the next step
    };

    /// Pairs closer than `touching` need no exact distance (they touch for every reader).
    PairDispatcher(btCollisionConfiguration& configuration, float reach, float touching);

    /// Bullet's pass over the broadphase pairs, without a call per pair for pairs of two sleepers.
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info, btDispatcher* dispatcher) override;

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                                        btPersistentManifold* sharedManifold, ebtDispatcherQueryType queryType) override;

    /// The step's trigger pairs within reach, in Bullet's pair order; the reader clears it.
    std::vector<TriggerHit>& triggerHits() { return hits_; }

private:
    class TriggerPair;

    float reach_;
    float touching_;
    std::vector<TriggerHit> hits_;
    const btOverlappingPairCache* checkedCache_ = nullptr;  // the pair cache last walked, and whether
    bool hashedCache_ = false;                              // it is Bullet's hashed one
};

}  // namespace wl::physics
