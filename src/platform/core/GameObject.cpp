/*
 * Keeps the world's records in step with an object's tag, components and active state. The
 * hierarchy-wide active state is cached per object. SetActive recomputes it from the parent's flag
 * and pushes it down the subtree, reporting only objects whose state flipped.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"

#include <ostream>

namespace wl {

GameObject::Tag& GameObject::Tag::operator=(std::string_view value) {
    if (value_ == value) return *this;
    // The new text is copied before the old is moved out, so `value` may view this very tag.
    std::string old = std::exchange(value_, std::string(value));
    owner_->world_->Retag(*owner_, old);
    return *this;
}

std::ostream& operator<<(std::ostream& out, const GameObject::Tag& tag) { return out << tag.str(); }

GameObject::GameObject(World& world, std::string objectName) : name(std::move(objectName)), world_(&world) {}

void GameObject::Attach(std::unique_ptr<Component> component, const void* typeKey) {
    component->gameObject_ = this;
    component->type_ = &world_->TypeOf(typeKey);
    world_->NoteStructureChanged(*this);
    Component& added = *component;
    components_.push_back(std::move(component));
    // Comes last because registering can run Awake at once, and Awake may use the owner, the type
    // and the list set above.
    world_->Register(added);
}

bool GameObject::survivesSceneLoads() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (t->gameObject().survivesSceneLoads_) return true;
    }
    return false;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    OnHierarchyChanged(wasActive);
}

void GameObject::OnHierarchyChanged(bool wasActive) {
    const Transform* parent = transform_.parent();
    RefreshActive(parent ? parent->gameObject().activeInHierarchy_ : true);
    (void)wasActive;
}

void GameObject::RefreshActive(bool parentActive) {
    // When a parent wakes, a child switched off itself gives true && false = false: unchanged, so
    // it goes unreported.
    const bool now = parentActive && activeSelf_;
    const bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed) {
        world_->NoteStructureChanged(*this);
        world_->OnActiveChanged(*this, now);
    }
    for (Transform* child : transform_.children_) child->gameObject().RefreshActive(now);
}

}  // namespace wl
