/*
 * Turns the touching pairs seen in each substep into enter and exit events and calls the
 * components on both sides. BeginStep raises the stamp, Observe opens or stamps contacts,
 * CloseStep ends those left with an old stamp, and DeliverStep sends what was queued. A live
 * contact's slot sits in either watched_ or resting_ and in the contacts of both its bodies, so
 * these lists must change together. Events copy what delivery needs, because a slot may be freed
 * or reused before its event goes out.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>

namespace wl::physics {

namespace {

// Sorting the ids gives a pair one key in either order: ids 7 and 3 always give (3 << 32) | 7. Ids
// start at 1, so no pair gets key 0, the mark of a free slot.
uint64_t KeyOf(const ColliderBody& a, const ColliderBody& b) {
    const uint64_t low = std::min(a.id, b.id);
    const uint64_t high = std::max(a.id, b.id);
    return (low << 32) | high;
}

glm::vec3 VelocityOf(const ColliderBody& body) { return ToGlm(body.object->getLinearVelocity()); }

// The last entry fills the gap, so the order of a body's contacts is not kept.
void EraseSlot(std::vector<uint32_t>& slots, uint32_t slot) {
    auto it = std::find(slots.begin(), slots.end(), slot);
    if (it != slots.end()) {
        *it = slots.back();
        slots.pop_back();
    }
}

}  // namespace

uint32_t ContactTracker::Find(int& handle, const ColliderBody& a, const ColliderBody& b, uint64_t key) const {
    // A handle holds slot + 1, leaving 0 for none. The key check rejects a handle whose slot has
    // since passed to another pair.
    if (handle > 0 && Live(static_cast<uint32_t>(handle - 1), key)) return static_cast<uint32_t>(handle - 1);
    // A pair Bullet sees afresh may have touched before (a body rebuilt, or woken from parking):
    // its contact is among those of the side with fewer.
    const ColliderBody& fewer = a.contacts.size() <= b.contacts.size() ? a : b;
    for (const uint32_t slot : fewer.contacts) {
        if (slots_[slot].key == key) {
            handle = static_cast<int>(slot + 1);
            return slot;
        }
    }
    return kNone;
}

void ContactTracker::Observe(int& handle, ColliderBody& first, ColliderBody& second, float distance, glm::vec3 point,
                             glm::vec3 normal) {
    ColliderBody* a = &first;
    ColliderBody* b = &second;
    // The lower id becomes a, and the normal flips with the swap so that it still points from b
    // toward a.
    if (a->id > b->id) {
        std::swap(a, b);
        normal = -normal;
    }
    const uint64_t key = KeyOf(*a, *b);
    if (const uint32_t found = Find(handle, *a, *b, key); found != kNone) {
        Contact& contact = slots_[found];
        // This happens whatever the distance, because CloseStep scans only watched_ and could not
        // end a pair left in resting_.
        if (contact.resting) {  // Bullet looks at it again: something moved
            Unplace(found);
            Place(found, false);
        }
        // A known pair at 0.015 is kept, though a new one at that distance would not begin. Beyond
        // 0.02 the old stamp stays, and CloseStep decides.
        if (distance <= kKeepDistance) {
            contact.lastSeen = stamp_;
            contact.point = point;
            contact.normal = normal;
        }
        return;
    }
    if (distance > kBeginDistance) return;
    uint32_t slot;
    if (free_.empty()) {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    slots_[slot] = Contact{a, b, key, stamp_, 0, false, a->trigger || b->trigger, point, normal};
    Place(slot, false);
    handle = static_cast<int>(slot + 1);
    a->contacts.push_back(slot);
    b->contacts.push_back(slot);
    enters_.push_back(MakeEvent(slot, true));
}

void ContactTracker::CloseStep() {
    // Backwards, because Unplace moves the last entry into the gap: that entry has already been
    // checked, so none is skipped.
    for (size_t i = watched_.size(); i-- > 0;) {
        const uint32_t slot = watched_[i];
        const Contact& contact = slots_[slot];
        if (contact.lastSeen == stamp_) continue;
        // Parked and static colliders are asleep by definition: no need to ask Bullet.
        const bool asleep = (contact.a->isStill() || !contact.a->isActive()) && (contact.b->isStill() || !contact.b->isActive());
        // Sleep alone is not enough: a pair with a side that no longer collides ends here even
        // when both are at rest.
        if (asleep && contact.a->collides && contact.b->collides) {
            // Untouched by Bullet, so unchanged until one side moves (Wake) or Bullet sees it again.
            Unplace(slot);
            Place(slot, true);
            continue;
        }
        // The event has to be made before Remove, which takes the contact out of its lists and
        // frees the slot.
        exits_.push_back(MakeEvent(slot, false));
        Remove(slot);
    }
}

// Only the two place lists change here, so walking body.contacts meanwhile is sound.
void ContactTracker::Wake(const ColliderBody& body) {
    for (const uint32_t slot : body.contacts) {
        if (!slots_[slot].resting) continue;
        Unplace(slot);
        Place(slot, false);
    }
}

void ContactTracker::DeliverStep(World& world) {
    if (exits_.empty() && enters_.empty()) return;
    // The lists keep their memory from step to step. Handlers never add to them: a contact a
    // handler ends is delivered at once (EndAll).
    delivering_.swap(exits_);
    delivering_.insert(delivering_.end(), enters_.begin(), enters_.end());
    enters_.clear();
    // Exits need no such check as the one below: CloseStep has already removed their contacts.
    for (const Event& event : delivering_) {
        // A handler may have ended the pair already (a collider switched off): no late enter then.
        if (event.enter && !Live(event.slot, event.key)) continue;
        Deliver(world, event);
    }
    delivering_.clear();
}

// The table is emptied of this body's pairs before the first handler runs. Remove erases the slot
// from body.contacts, which is what ends the loop.
void ContactTracker::EndAll(ColliderBody& body, World& world, bool ownSideHears) {
    std::vector<Event> exits;
    while (!body.contacts.empty()) {
        const uint32_t slot = body.contacts.back();
        Event event = MakeEvent(slot, false);
        const bool bodyIsA = slots_[slot].a == &body;
        (bodyIsA ? event.toA : event.toB) = ownSideHears;
        exits.push_back(event);
        Remove(slot);
    }
    for (const Event& event : exits) Deliver(world, event);
}

// Velocities are read now, not at delivery. Both sides are set to hear the event; EndAll then
// narrows that for the leaving body.
ContactTracker::Event ContactTracker::MakeEvent(uint32_t slot, bool enter) const {
    const Contact& contact = slots_[slot];
    return Event{enter,
                 contact.trigger,
                 true,
                 true,
                 slot,
                 contact.key,
                 contact.a->collider,
                 contact.b->collider,
                 contact.a->attached,
                 contact.b->attached,
                 contact.point,
                 contact.normal,
                 VelocityOf(*contact.a),
                 VelocityOf(*contact.b)};
}

void ContactTracker::Place(uint32_t slot, bool resting) {
    std::vector<uint32_t>& list = ListOf(resting);
    slots_[slot].resting = resting;
    slots_[slot].place = static_cast<uint32_t>(list.size());
    list.push_back(slot);
}

// Constant-time removal: in [4, 9, 2], taking out 4 gives [2, 9] and slot 2 gets place 0. The
// contact's own place is stale afterwards, so Place or a release of the slot must follow.
void ContactTracker::Unplace(uint32_t slot) {
    Contact& contact = slots_[slot];
    std::vector<uint32_t>& list = ListOf(contact.resting);
    const uint32_t last = list.back();
    list[contact.place] = last;
    slots_[last].place = contact.place;
    list.pop_back();
}

void ContactTracker::Remove(uint32_t slot) {
    Unplace(slot);
    Contact& contact = slots_[slot];
    EraseSlot(contact.a->contacts, slot);
    EraseSlot(contact.b->contacts, slot);
    // Clearing the key makes Live fail for old handles and for enters still waiting to be
    // delivered.
    contact.key = 0;
    free_.push_back(slot);
}

void ContactTracker::Deliver(World& world, const Event& event) {
    if (event.toA) DeliverToSide(world, event, true);
    if (event.toB) DeliverToSide(world, event, false);
}

void ContactTracker::DeliverToSide(World& world, const Event& event, bool sideA) {
    Collider& self = sideA ? *event.a : *event.b;
    Collider& other = sideA ? *event.b : *event.a;
    RigidBody* selfBody = sideA ? event.attachedA : event.attachedB;
    // For side B the normal and the relative velocity are negated, so each side reads them from
    // its own point of view.
    Collision collision{&other,
                        sideA ? event.attachedB : event.attachedA,
                        event.point,
                        sideA ? event.normal : -event.normal,
                        sideA ? event.velocityA - event.velocityB : event.velocityB - event.velocityA};

    GameObject* targets[2] = {&self.gameObject(), nullptr};
    // A collider on a child also reports to its body's object; when both are the same object, it
    // is told once.
    if (selfBody && &selfBody->gameObject() != targets[0]) targets[1] = &selfBody->gameObject();
    for (GameObject* object : targets) {
        if (!object || !object->activeInHierarchy()) continue;
        // Enters are not held back by unloading, only exits to objects that go with the scene.
        if (unloading_ && !event.enter && !object->survivesSceneLoads()) continue;
        // By index: a handler may add components to its own object.
        for (size_t i = 0; i < object->components().size(); ++i) {
            Component& component = *object->components()[i];
            if (!component.isActiveAndEnabled()) continue;
            if (event.trigger) {
                if (event.enter) {
                    world.Guard(component, "OnTriggerEnter", [&] { component.OnTriggerEnter(other); });
                } else {
                    world.Guard(component, "OnTriggerExit", [&] { component.OnTriggerExit(other); });
                }
            } else if (event.enter) {
                world.Guard(component, "OnCollisionEnter", [&] { component.OnCollisionEnter(collision); });
            } else {
                world.Guard(component, "OnCollisionExit", [&] { component.OnCollisionExit(collision); });
            }
        }
    }
}

}  // namespace wl::physics
