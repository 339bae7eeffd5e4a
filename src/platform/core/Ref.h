#pragma once
// Ref<T>: a weak handle to a game object or component.
// It reads null once its target has been freed (at the end of the frame it was destroyed in, or when
// its world is gone). Dereferencing a null Ref throws DeadReference, which the frame loop catches at
// the component callback that did it and logs: a checked error, never undefined behaviour.

#include "platform/core/Object.h"

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace wl {

class DeadReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) life_ = static_cast<const Object*>(target)->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr once it is gone.
    T* Get() const { return life_.expired() ? nullptr : target_; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T& Checked() const {
        T* target = Get();
        if (!target) throw DeadReference("dereferenced a Ref whose target is gone (or was never set)");
        return *target;
    }

    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace wl
