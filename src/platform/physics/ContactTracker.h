#pragma once
// ContactTracker: the touching pairs of the physics world, turned into begin/end events.
//
// After each substep the physics module reports every touching pair it sees (Observe); pairs not
// seen again end, except pairs whose two bodies sleep (Bullet does not look at them, and nothing
// moved). Events go out after the whole step was read, exits first, so a handler that disables
// or destroys colliders never meets a half-updated table. Internal to src/platform/physics.

#include "platform/physics/ColliderBody.h"

#include <cstdint>
#include <vector>

namespace wl {
class World;
}

namespace wl::physics {

class ContactTracker {
public:
    /// A pair begins touching closer than this and keeps touching until it is further apart than
    /// the keep distance, so resting contacts do not flicker.
    static constexpr float kBeginDistance = 0.01f;
    static constexpr float kKeepDistance = 0.02f;

    void BeginStep() { ++stamp_; }
    /// A pair touching at `distance` (negative: overlapping); `normal` points from b toward a.
    /// `handle` is the pair's own memory of its contact, kept by Bullet with the pair (0 when
    /// new): it spares a lookup per touching pair and step.
    void Observe(int& handle, ColliderBody& a, ColliderBody& b, float distance, glm::vec3 point, glm::vec3 normal);
    /// Ends the pairs not seen this step (their exits join the step's events).
    void CloseStep();
    /// Delivers the step's events: exits first, then enters.
    void DeliverStep(World& world);
    /// A collider leaves the simulation: its pairs end now. The other sides always hear of it;
    /// its own side only when `ownSideHears` (a collider switched off on a live object).
    void EndAll(ColliderBody& body, World& world, bool ownSideHears);

    /// While a scene unloads only objects that survive scene loads hear of ended contacts.
    void SetUnloading(bool unloading) { unloading_ = unloading; }
    /// `body` may move again: its resting pairs are looked at after each step from now on.
    void Wake(const ColliderBody& body);
    size_t size() const { return watched_.size() + resting_.size(); }

private:
    /// A touching pair. It keeps its slot (and so the handles naming it) for as long as it touches.
    struct Contact {
        ColliderBody* a;  // the lower id
        ColliderBody* b;
        uint64_t key;     // both ids: a slot's pair, told from a later one in the same slot
        uint32_t lastSeen;
        uint32_t place;   // position in its list
        bool resting;     // in resting_ rather than watched_
        bool trigger;
        glm::vec3 point;
        glm::vec3 normal;  // from b toward a
    };
    struct Event {
        bool enter;
        bool trigger;
        bool toA;
        bool toB;
        uint32_t slot;
        uint64_t key;
        Collider* a;
        Collider* b;
        RigidBody* attachedA;
        RigidBody* attachedB;
        glm::vec3 point;
        glm::vec3 normal;
        glm::vec3 velocityA;
        glm::vec3 velocityB;
    };
    static constexpr uint32_t kNone = ~0u;

    /// The slot of the pair (a, b), or kNone; refreshes the handle when it had to look.
    uint32_t Find(int& handle, const ColliderBody& a, const ColliderBody& b, uint64_t key) const;
    bool Live(uint32_t slot, uint64_t key) const { return slot < slots_.size() && slots_[slot].key == key; }
    Event MakeEvent(uint32_t slot, bool enter) const;
    std::vector<uint32_t>& ListOf(bool resting) { return resting ? resting_ : watched_; }
    void Place(uint32_t slot, bool resting);
    void Unplace(uint32_t slot);
    void Remove(uint32_t slot);
    void Deliver(World& world, const Event& event);
    void DeliverToSide(World& world, const Event& event, bool sideA);

    std::vector<Contact> slots_;  // a free slot has key 0 (ids start at 1)
    std::vector<uint32_t> free_;
    /// The slots checked after each step.
    std::vector<uint32_t> watched_;
    /// Pairs whose two sides sleep: Bullet does not look at them and nothing changes them until
    /// one side wakes, so they stay out of the per-step scan.
    std::vector<uint32_t> resting_;
    std::vector<Event> enters_;
    std::vector<Event> exits_;
    std::vector<Event> delivering_;
    uint32_t stamp_ = 0;
    bool unloading_ = false;
};

}  // namespace wl::physics
