#pragma once
// ServiceSlot<T>: one place in the world's GameServices where a component offers a service T to
// the rest of the game. The provider fills the slot in its Awake and clears it in its OnDestroy;
// the slot also reads empty once the provider is freed, so a caller never reaches a dead object.
//
//   services.sound.Set(*this, *this);                 // SoundFX::Awake
//   if (SoundPlayer* sound = services.sound.Get()) sound->Play(SoundEffect::Tap);
//
// An empty slot means the service is not in this scene; each caller says what it does then.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

template <typename T>
class ServiceSlot {
public:
    /// `owner` provides `service` (usually the same object, seen through its interface).
    void Set(Component& owner, T& service) {
        owner_ = &owner;
        service_ = &service;
    }
    /// Empties the slot if `owner` still fills it; a newer provider keeps its place.
    void Clear(const Component& owner) {
        if (owner_.Get() != &owner) return;
        owner_ = nullptr;
        service_ = nullptr;
    }
    /// The service, or nullptr while no live provider fills the slot.
    T* Get() const { return owner_.Get() ? service_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Ref<Component> owner_;
    T* service_ = nullptr;
};

}  // namespace wl
