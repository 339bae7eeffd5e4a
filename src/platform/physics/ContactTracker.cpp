#include "platform/physics/ContactTracker.h"

#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>

namespace wl::physics {

namespace {

uint64_t KeyOf(const ColliderBody& a, const ColliderBody& b) {
    const uint64_t low = std::min(a.id, b.id);
    const uint64_t high = std::max(a.id, b.id);
    return (low << 32) | high;
}

glm::vec3 VelocityOf(const ColliderBody& body) { return ToGlm(body.object->getLinearVelocity()); }

void EraseKey(std::vector<uint64_t>& keys, uint64_t key) {
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it != keys.end()) {
        *it = keys.back();
        keys.pop_back();
    }
}

}  // namespace

void ContactTracker::Observe(ColliderBody& first, ColliderBody& second, float distance, glm::vec3 point, glm::vec3 normal) {
    ColliderBody* a = &first;
    ColliderBody* b = &second;
    if (a->id > b->id) {
        std::swap(a, b);
        normal = -normal;
    }
    const uint64_t key = KeyOf(*a, *b);
    auto found = index_.find(key);
    if (found != index_.end()) {
        Slot slot = found->second;
        if (slot.resting) slot = Put(Take(slot), false);  // Bullet looks at it again: something moved
        Contact& contact = contacts_[slot.index];
        if (distance <= kKeepDistance) {
            contact.lastSeen = stamp_;
            contact.point = point;
            contact.normal = normal;
        }
        return;
    }
    if (distance > kBeginDistance) return;
    const Slot slot = Put({a, b, key, stamp_, a->trigger || b->trigger, point, normal}, false);
    a->contacts.push_back(key);
    b->contacts.push_back(key);
    enters_.push_back(MakeEvent(contacts_[slot.index], true));
}

void ContactTracker::CloseStep() {
    for (size_t i = contacts_.size(); i-- > 0;) {
        Contact& contact = contacts_[i];
        if (contact.lastSeen == stamp_) continue;
        // Parked and static colliders are asleep by definition: no need to ask Bullet.
        const bool asleep = (contact.a->isStill() || !contact.a->isActive()) && (contact.b->isStill() || !contact.b->isActive());
        if (asleep && contact.a->collides && contact.b->collides) {
            // Untouched by Bullet, so unchanged until one side moves (Wake) or Bullet sees it again.
            Put(Take({static_cast<uint32_t>(i), false}), true);
            continue;
        }
        exits_.push_back(MakeEvent(contact, false));
        Remove({static_cast<uint32_t>(i), false});
    }
}

void ContactTracker::Wake(const ColliderBody& body) {
    for (const uint64_t key : body.contacts) {
        auto found = index_.find(key);
        if (found != index_.end() && found->second.resting) Put(Take(found->second), false);
    }
}

void ContactTracker::DeliverStep(World& world) {
    std::vector<Event> events;
    events.swap(exits_);
    events.insert(events.end(), enters_.begin(), enters_.end());
    enters_.clear();
    for (const Event& event : events) {
        // A handler may have ended the pair already (a collider switched off): no late enter then.
        if (event.enter && !index_.contains(event.key)) continue;
        Deliver(world, event);
    }
}

void ContactTracker::EndAll(ColliderBody& body, World& world, bool ownSideHears) {
    std::vector<Event> exits;
    while (!body.contacts.empty()) {
        const uint64_t key = body.contacts.back();
        auto found = index_.find(key);
        if (found == index_.end()) {
            body.contacts.pop_back();
            continue;
        }
        const Slot slot = found->second;
        const Contact& contact = ListOf(slot.resting)[slot.index];
        Event event = MakeEvent(contact, false);
        const bool bodyIsA = contact.a == &body;
        (bodyIsA ? event.toA : event.toB) = ownSideHears;
        exits.push_back(event);
        Remove(slot);
    }
    for (const Event& event : exits) Deliver(world, event);
}

ContactTracker::Event ContactTracker::MakeEvent(const Contact& contact, bool enter) const {
    return Event{enter,
                 contact.trigger,
                 true,
                 true,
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

ContactTracker::Contact ContactTracker::Take(Slot slot) {
    std::vector<Contact>& list = ListOf(slot.resting);
    const Contact contact = list[slot.index];
    if (slot.index + 1 != list.size()) {
        list[slot.index] = list.back();
        index_[list[slot.index].key] = slot;
    }
    list.pop_back();
    return contact;
}

ContactTracker::Slot ContactTracker::Put(const Contact& contact, bool resting) {
    std::vector<Contact>& list = ListOf(resting);
    const Slot slot{static_cast<uint32_t>(list.size()), resting};
    index_[contact.key] = slot;
    list.push_back(contact);
    return slot;
}

void ContactTracker::Remove(Slot slot) {
    const Contact contact = Take(slot);
    EraseKey(contact.a->contacts, contact.key);
    EraseKey(contact.b->contacts, contact.key);
    index_.erase(contact.key);
}

void ContactTracker::Deliver(World& world, const Event& event) {
    if (event.toA) DeliverToSide(world, event, true);
    if (event.toB) DeliverToSide(world, event, false);
}

void ContactTracker::DeliverToSide(World& world, const Event& event, bool sideA) {
    Collider& self = sideA ? *event.a : *event.b;
    Collider& other = sideA ? *event.b : *event.a;
    RigidBody* selfBody = sideA ? event.attachedA : event.attachedB;
    Collision collision{&other,
                        sideA ? event.attachedB : event.attachedA,
                        event.point,
                        sideA ? event.normal : -event.normal,
                        sideA ? event.velocityA - event.velocityB : event.velocityB - event.velocityA};

    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (selfBody && &selfBody->gameObject() != targets[0]) targets[1] = &selfBody->gameObject();
    for (GameObject* object : targets) {
        if (!object || !object->activeInHierarchy()) continue;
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
