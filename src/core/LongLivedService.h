#pragma once
// The creation rule of the boot scene's long-lived services (the hub, the preferences facade, the
// registry, the advert manager, the sound player): the first one becomes Instance and survives
// scene loads; a later copy switches itself off at once (so it never starts or ticks) and destroys
// its own object, leaving the first in use.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace wl {

/// Call first in the service's Awake; true when `self` is now the instance.
template <typename T>
bool ClaimLongLivedInstance(T& self, Ref<T>& instance) {
    if (T* existing = instance.Get(); existing && existing != &self) {
        self.SetEnabled(false);
        self.world().Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    self.gameObject().DontDestroyOnLoad();
    return true;
}

}  // namespace wl
