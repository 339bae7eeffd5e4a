#pragma once
// ContactTracker: the touching pairs of the physics world, turned into begin/end events.
//
// After each substep the physics module reports every touching pair it sees (Observe); pairs not
// seen again end, except pairs whose two bodies sleep (Bullet does not look at them, and nothing
// moved). Events go out after the whole step was read, exits first, so a handler that disables
// or destroys colliders never meets a half-updated table. Internal to src/platform/physics.

#include "platform/physics/ColliderBody.h"

#include <cstdint>
#include <unordered_map>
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
    void Observe(ColliderBody& a, ColliderBody& b, float distance, glm::vec3 point, glm::vec3 normal);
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
    size_t size() const { return contacts_.size() + resting_.size(); }

private:
    struct Contact {
        ColliderBody* a;  // the lower id
        ColliderBody* b;
        uint64_t key;
        uint32_t lastSeen;
        bool trigger;
        glm::vec3 point;
        glm::vec3 normal;  // from b toward a
    };
    struct Event {
        bool enter;
        bool trigger;
        bool toA;
        bool toB;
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

    /// Where a pair is: in the list checked after each step, or among the resting ones.
    struct Slot {
        uint32_t index;
        bool resting;
    };
    Event MakeEvent(const Contact& contact, bool enter) const;
    std::vector<Contact>& ListOf(bool resting) { return resting ? resting_ : contacts_; }
    /// Takes a pair out of its list (the last one fills the hole) and returns it.
    Contact Take(Slot slot);
    Slot Put(const Contact& contact, bool resting);
    void Remove(Slot slot);
    void Deliver(World& world, const Event& event);
    void DeliverToSide(World& world, const Event& event, bool sideA);

    std::vector<Contact> contacts_;
    /// Pairs whose two sides sleep: Bullet does not look at them and nothing changes them until
    /// one side wakes, so they stay out of the per-step scan.
    std::vector<Contact> resting_;
    std::unordered_map<uint64_t, Slot> index_;
    std::vector<Event> enters_;
    std::vector<Event> exits_;
    uint32_t stamp_ = 0;
    bool unloading_ = false;
};

}  // namespace wl::physics
