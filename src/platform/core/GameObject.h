#pragma once
// GameObject: a named, tagged node of the scene with a Transform and components.
// Objects are owned by their World; create them with World::CreateObject or Instantiate.

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace wl {

class Component;
class World;

class GameObject : public Object {
public:
    /// An object's tag reads like a string; assigning one tells the world, which keeps an index
    /// of its objects by tag (the tagged player and camera are looked for every frame).
    class Tag {
    public:
        // Not copied: a copy would still name its object (read it as a std::string instead).
        Tag(const Tag&) = delete;
        Tag& operator=(std::string_view value);
        Tag& operator=(const Tag& other) { return *this = std::string_view(other.value_); }
        operator const std::string&() const { return value_; }
        const std::string& str() const { return value_; }
        bool empty() const { return value_.empty(); }
        const char* c_str() const { return value_.c_str(); }
        friend bool operator==(const Tag& tag, std::string_view other) { return tag.value_ == other; }
        friend std::string operator+(const std::string& left, const Tag& tag) { return left + tag.value_; }
        friend std::ostream& operator<<(std::ostream& out, const Tag& tag);

    private:
        friend class GameObject;
        explicit Tag(GameObject& owner) : owner_(&owner) {}
        GameObject* owner_;
        std::string value_;
    };

    std::string name;
    Tag tag{*this};

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    /// Marks the object (and so its subtree) to survive scene loads.
    void DontDestroyOnLoad() { survivesSceneLoads_ = true; }
    bool survivesSceneLoads() const;
    /// Destroy has been called on it (or an ancestor); it still works until the frame ends.
    bool isBeingDestroyed() const { return destroyQueued_; }
    /// Changes whenever the structure of its subtree changes (as World::structureVersion does
    /// for the whole world): a view of one subtree (a canvas's) is rebuilt only for its own changes.
    uint64_t subtreeVersion() const { return subtreeVersion_; }

    /// Adds a component; outside a scene or template build its Awake runs at once.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), &kTypeKey<T>);
        return ref;
    }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    /// Searches this object, then its children depth first (inactive children only if asked).
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (int i = 0; i < transform_.childCount(); ++i) {
            if (T* found = transform_.GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool CompareTag(std::string_view other) const { return tag == other; }

private:
    friend class World;
    friend class Transform;
    friend class Tweens;
    GameObject(World& world, std::string objectName);

    void Attach(std::unique_ptr<Component> component, const void* typeKey);
    void OnHierarchyChanged(bool wasActive);
    void RefreshActive(bool parentActive);

    World* world_;
    uint64_t serial_ = 0;  // creation order, for the world's tag index
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survivesSceneLoads_ = false;
    bool destroyQueued_ = false;
    bool freed_ = false;  // destroyed; freed at the end of the frame
    int liveTweens_ = 0;  // tweens aimed at this object, so destruction only scans when needed
    uint64_t subtreeVersion_ = 0;
};

}  // namespace wl

template <>
struct fmt::formatter<wl::GameObject::Tag> : fmt::formatter<std::string_view> {
    template <typename Context>
    auto format(const wl::GameObject::Tag& tag, Context& context) const {
        return fmt::formatter<std::string_view>::format(tag.str(), context);
    }
};

#include "platform/core/Component.h"

template <typename T>
T* wl::GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (T* found = c->template As<T>()) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> wl::GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (T* match = c->template As<T>()) found.push_back(match);
    }
    return found;
}
