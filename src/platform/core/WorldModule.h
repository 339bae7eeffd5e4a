#pragma once
// WorldModule: an engine subsystem plugged into a World's frame (physics, navigation, input,
// audio, services...). The world calls the hooks at fixed points of World::Tick; every hook is
// optional. Modules are created by whoever builds the world (the app, a test fixture).
// The three per-frame hooks' empty defaults mark themselves the first time they run, and the world
// calls them no more: most modules take part in one step of the three. (So an override never
// calls the base class's per-frame hook: it does nothing, and would stop the override's calls.)

#include <cstdint>
#include <string>

namespace wl {

class World;
class GameObject;

class WorldModule {
public:
    virtual ~WorldModule() = default;

    /// Step 2: route pointer and key events.
    virtual void OnInput(World& /*world*/) { skipped_ |= kInput; }
    /// Step 3: advance physics by dt (in fixed substeps) and deliver contacts.
    virtual void OnPhysics(World& /*world*/, float /*dt*/) { skipped_ |= kPhysics; }
    /// After LateUpdate and the deferred destroys: mixing, drawing, bookkeeping.
    virtual void OnEndOfFrame(World& /*world*/) { skipped_ |= kEndOfFrame; }
    /// A scene load is about to destroy the objects that do not survive it (also when the world
    /// closes), so modules can tell a scene change from ordinary destruction.
    virtual void OnSceneUnloading(World& /*world*/) {}
    /// After a scene's builder ran and its Awakes are done (navigation builds its mesh here).
    virtual void OnSceneLoaded(World& /*world*/, const std::string& /*sceneName*/) {}
    /// An object is about to be freed (its components' OnDestroy have run).
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
    virtual void OnFocus(World& /*world*/, bool /*hasFocus*/) {}
    virtual void OnQuit(World& /*world*/) {}

private:
    friend class World;
    enum : uint8_t { kInput = 1, kPhysics = 2, kEndOfFrame = 4 };
    /// The per-frame hooks found empty (the defaults ran): the world calls them no more.
    uint8_t skipped_ = 0;
};

}  // namespace wl
