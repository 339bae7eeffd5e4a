#pragma once
// ComponentType: the world's record of one concrete component type (made on the first
// AddComponent of that type). Its members are the live components of exactly that type in
// creation order, so finding objects by type visits a few lists instead of casting every
// component; and the answers of "is this type a T, and where is the T in it" are remembered,
// so GetComponent<T> compares pointers instead of walking RTTI each call.

#include "platform/core/AddressMap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wl {

class Component;

/// A distinct address per type: the key of a type's record and of its cast answers.
template <typename T>
inline constexpr char kTypeKey = 0;

class ComponentType {
public:
    explicit ComponentType(const void* key) : key_(key) {}

    /// `component` (of exactly this type) as a T, or nullptr when this type is not a T.
    template <typename T>
    T* Cast(Component* component) const;
    template <typename T>
    const T* Cast(const Component* component) const {
        return Cast<T>(const_cast<Component*>(component));
    }
    /// Whether this type is a T (false while no component of it is alive to ask).
    template <typename T>
    bool Is() const {
        return !members_.empty() && Cast<T>(members_.front()) != nullptr;
    }

    /// Live components of exactly this type, in creation order (destroyed ones until the frame ends).
    const std::vector<Component*>& members() const { return members_; }

private:
    friend class World;
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;

    const void* key_;
    /// Per target type: the offset from the Component to its T, or kNotA.
    mutable AddressMap<std::ptrdiff_t> answers_;
    std::vector<Component*> members_;
};

template <typename T>
T* ComponentType::Cast(Component* component) const {
    if (!component) return nullptr;
    const void* target = &kTypeKey<T>;
    if (const std::ptrdiff_t* offset = answers_.Find(target)) {
        if (*offset == kNotA) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + *offset);
    }
    // Every component of one concrete type has its T (if any) at the same offset.
    T* found = dynamic_cast<T*>(component);
    answers_[target] = found ? reinterpret_cast<char*>(found) - reinterpret_cast<char*>(component) : kNotA;
    return found;
}

}  // namespace wl
