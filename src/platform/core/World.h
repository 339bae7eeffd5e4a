#pragma once
// World: owns every object of the running game and runs its frames.
//
// One frame, World::Tick(dt):
//   1. a pending scene load runs: objects not marked to survive are destroyed (OnDestroy), the
//      scene's builder creates the new objects, then their Awakes run in creation order;
//   2. input: modules route pointer and key events;
//   3. physics: modules step and deliver contacts;
//   4. Start of components that have not started, in creation order;
//   5. Update of every active, enabled component, in creation order;
//   6. timed sequences whose wait is over resume;
//   7. tweens advance; completion callbacks run;
//   8. LateUpdate;
//   9. deferred destroys (OnDisable, OnDestroy, unlink, free); then the modules' end of frame and
//      the preferences flush.
//
// One world exists at a time (World::Current()). An exception thrown by a component hook (a dead
// Ref, say) is caught at that hook and logged; the frame goes on.

#include "platform/core/AddressMap.h"
#include "platform/core/Component.h"
#include "platform/core/DebugCommands.h"
#include "platform/core/FrameCounters.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/QualitySettings.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/WorldModule.h"
#include "platform/prefs/Preferences.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wl {

class Scheduler;
class Tweens;

struct WorldSettings {
    uint64_t seed = 1;
    /// Defaults to an in-memory store.
    std::unique_ptr<Preferences> preferences;
    size_t tweenCapacity = 1200;
};

class World {
public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The running world; a programmer's error (assertion) when there is none.
    static World& Current();
    static World* CurrentOrNull();

    void Tick(float dt);

    Time& time() { return time_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return *scheduler_; }
    Tweens& tweens() { return *tweens_; }
    Preferences& preferences() { return *preferences_; }
    SceneRegistry& scenes() { return scenes_; }
    TemplateRegistry& templates() { return templates_; }
    QualitySettings& quality() { return quality_; }
    DebugCommands& debugCommands() { return debugCommands_; }
    FrameCounters& counters() { return counters_; }

    // Objects.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Spawns a copy of a template at the template's own placement (top level), or nullptr with
    /// a logged error when the path is unknown.
    GameObject* Instantiate(std::string_view path);
    /// ...at a world position and rotation, at the top level or under `parent`.
    GameObject* Instantiate(std::string_view path, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);
    /// ...as a child of `parent`, with the template's placement taken as local values.
    GameObject* Instantiate(std::string_view path, Transform& parent);

    /// Destroys at the end of this frame, or after `delay` seconds. Children go with it.
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component);

    /// The first active object with the tag, or nullptr.
    GameObject* FindWithTag(std::string_view tag) const;
    /// Every object with the (non-empty) tag, in creation order, inactive ones and ones being
    /// destroyed included: a scan over one kind of object need not walk the whole scene.
    std::span<GameObject* const> ObjectsWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType() const;
    template <typename T>
    std::vector<T*> FindObjectsOfType() const;
    /// Every live object in creation order (for the debug panel and the renderer).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// The record of a concrete component type, made on first use.
    ComponentType& TypeOf(const void* typeKey);
    /// Changes whenever objects are re-parented, (de)activated, created or destroyed, or gain or
    /// lose components: systems that keep a view of a subtree (a canvas's layout) rebuild it then.
    uint64_t structureVersion() const { return structureVersion_; }
    /// A change of structure at `where` (its subtree, or itself): the world's version moves, and
    /// so does the subtree version of `where` and of each of its ancestors.
    void NoteStructureChanged(GameObject& where);
    /// Every component type seen so far (for per-type walks).
    const std::vector<std::unique_ptr<ComponentType>>& componentTypes() const { return types_; }

    // Scenes.
    /// Loads the scene at the start of the next frame. An unknown name is logged and ignored.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    const std::string& sceneName() const { return sceneName_; }
    int sceneIndex() const;
    /// A builder that spawns templates or creates objects runs inside a build, so the Awakes of
    /// everything it made run after it, with scene-given values already set.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    private:
        World& world_;
    };

    // The app.
    /// The app is sent away (false) or comes back (true): OnApplicationFocus everywhere; a loss
    /// also flushes the preferences.
    void SetFocus(bool hasFocus);
    /// OnApplicationQuit everywhere, then a final flush. Call once, before the world goes.
    void Quit();
    bool hasQuit() const { return quit_; }

    // Modules.
    template <typename T>
    T& AddModule(std::unique_ptr<T> module) {
        T& ref = *module;
        modules_.push_back({&kTypeKey<T>, std::move(module)});
        return ref;
    }
    template <typename T, typename... Args>
    T& EmplaceModule(Args&&... args) {
        return AddModule(std::make_unique<T>(std::forward<Args>(args)...));
    }
    template <typename T>
    T* GetModule() const {
        for (const auto& entry : modules_) {
            if (entry.type == &kTypeKey<T>) return static_cast<T*>(entry.module.get());
        }
        return nullptr;
    }

    /// Runs a component hook, catching and logging what it throws.
    template <typename F>
    void Guard(Component& component, const char* hook, F&& call);

private:
    friend class GameObject;
    friend class Component;

    void RunSceneLoad();
    void RunStarts();
    void RunUpdates(bool late);
    void RunDestroys();
    void FreeDestroyed();

    void Register(Component& component);
    void Awaken(Component& component);
    void FlushAwakes();
    void NotifyEnabled(Component& component, bool enabled);
    void OnActiveChanged(GameObject& object, bool active);
    void DestroySubtreeNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    /// The object's tag changed from `old`: it moves to its new tag's list.
    void Retag(GameObject& object, std::string_view old);
    std::vector<GameObject*>* TaggedList(std::string_view tag);
    GameObject* Spawn(std::string_view path, const TemplatePlacement* placement, Transform* parent, bool localPlacement);

    static World* current_;

    Time time_;
    Random random_;
    SceneRegistry scenes_;
    TemplateRegistry templates_;
    QualitySettings quality_;
    DebugCommands debugCommands_;
    FrameCounters counters_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Preferences> preferences_;

    template <typename T, typename F>
    void ForEachOfType(F&& visit) const;
    /// The component types that are a T, worked out once per T and brought up to date as types
    /// appear (finding objects by type runs every frame in places).
    template <typename T>
    const std::vector<ComponentType*>& TypesThatAre() const;
    struct TypeQuery {
        size_t checked = 0;  // types_ looked at so far
        std::vector<ComponentType*> matches;
        std::vector<ComponentType*> pending;  // no live component to ask yet
    };
    mutable AddressMap<TypeQuery> typeQueries_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<ComponentType>> types_;
    uint64_t nextSerial_ = 0;
    uint64_t nextObjectSerial_ = 0;
    /// The objects of each tag, in creation order (destroyed ones leave when freed). A game has
    /// a handful of tags, so they are looked for in turn.
    struct Tagged {
        std::string tag;
        std::vector<GameObject*> objects;
    };
    std::vector<Tagged> tagged_;
    uint64_t structureVersion_ = 0;
    /// Every live component in creation order (focus and quit reach them all; rare, so gathered
    /// from the types' lists then).
    std::vector<Component*> ComponentsInCreationOrder() const;
    /// Components whose type has an Update (or LateUpdate), in creation order, with a bit per
    /// entry that mirrors "started, active and enabled, not idle": the step finds the set bits a
    /// word at a time and touches only the components that run (most of a scene's components
    /// wait inactive or idle, and a walk over them was most of the step's own cost). A component
    /// that leaves (destroyed, or without the hook) leaves a hole, closed once holes are half.
    struct UpdateList {
        std::vector<Component*> components;
        std::vector<uint64_t> runnable;  // bit i of word i / 64: entry i runs
        uint32_t Component::*slot;  // where a component keeps its index in this list
        size_t holes = 0;
        void SetRunnable(uint32_t index, bool runs) {
            const uint64_t bit = uint64_t{1} << (index % 64);
            uint64_t& word = runnable[index / 64];
            word = runs ? word | bit : word & ~bit;
        }
    };
    UpdateList updates_{{}, {}, &Component::updateSlot_};
    UpdateList lateUpdates_{{}, {}, &Component::lateUpdateSlot_};
    void Add(UpdateList& list, Component& component);
    void Remove(UpdateList& list, Component& component);
    /// Closes the holes, renumbering the rest.
    void Compact(UpdateList& list);
    /// Brings the component's bits in the update lists in step with its state.
    void NoteRunnable(Component& component);
    std::vector<Component*> startQueue_;
    /// Something may have become ready to start (awoken, enabled, activated) since the start step
    /// last looked: without it the queue (the inactive components never started) is not walked.
    bool startsPending_ = false;
    /// The start queue's entries before this one were left waiting by the last walk; without an
    /// activation or an enable since (startRescan_), a walk looks only at the ones after.
    size_t startSettled_ = 0;
    bool startRescan_ = false;
    /// The components enabled from outside: one waiting in the start queue may now start.
    void NoteEnabledByCall() {
        startRescan_ = true;
    }
    std::vector<Component*> awakeQueue_;
    std::vector<Component*> awakeScratch_;  // a flush's buffer, kept between flushes
    /// Likewise for the awake queue (entries waiting on an inactive object) and activations.
    size_t awakeSettled_ = 0;
    bool awakeRescan_ = false;
    // What the end of the frame has to free, so it visits only those lists and objects.
    /// Each type with a component destroyed, with that component's serial: a type's members and
    /// the objects are in creation order, so freeing walks only from the oldest one that went
    /// (what goes is nearly always young: popups and effects).
    std::vector<std::pair<ComponentType*, uint64_t>> typesWithDestroyed_;
    std::vector<GameObject*> objectsWithDestroyed_;  // components destroyed on them
    uint64_t oldestFreedObject_ = ~uint64_t{0};      // serial of the oldest object freed since
    size_t destroyedUnstarted_ = 0;  // ...still in the start queue
    size_t destroyedUnawoken_ = 0;   // ...in the awake queue
    bool objectsFreed_ = false;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::pair<double, Ref<GameObject>>> delayedDestroys_;
    bool anyFreed_ = false;
    int buildDepth_ = 0;

    std::optional<std::string> pendingScene_;
    std::string sceneName_;
    bool quit_ = false;

    struct ModuleEntry {
        const void* type;  // kTypeKey of the module's type: a pointer compare, not type_info's name compare
        std::unique_ptr<WorldModule> module;
    };
    std::vector<ModuleEntry> modules_;
};

template <typename T>
const std::vector<ComponentType*>& World::TypesThatAre() const {
    TypeQuery& query = typeQueries_[&kTypeKey<T>];
    // A type with no live component cannot be asked yet; it is asked once it has one.
    for (size_t i = query.pending.size(); i-- > 0;) {
        ComponentType* type = query.pending[i];
        if (type->members().empty()) continue;
        if (type->template Is<T>()) query.matches.push_back(type);
        query.pending.erase(query.pending.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (; query.checked < types_.size(); ++query.checked) {
        ComponentType* type = types_[query.checked].get();
        if (type->members().empty()) {
            query.pending.push_back(type);
        } else if (type->template Is<T>()) {
            query.matches.push_back(type);
        }
    }
    return query.matches;
}

// Visits the live components of active objects that are a T, type by type (each type's in
// creation order); visit returns false to go on with the next type.
template <typename T, typename F>
void World::ForEachOfType(F&& visit) const {
    for (const ComponentType* type : TypesThatAre<T>()) {
        for (Component* c : type->members()) {
            if (c->stage_ == Component::Stage::Destroyed || !c->gameObject().activeInHierarchy()) continue;
            if (!visit(c)) break;
        }
    }
}

template <typename T>
T* World::FindObjectOfType() const {
    Component* first = nullptr;
    ForEachOfType<T>([&first](Component* c) {
        if (!first || c->serial_ < first->serial_) first = c;
        return false;  // the first of each type is its oldest; go on to the next type
    });
    return first ? first->template As<T>() : nullptr;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType() const {
    // Nearly always one type holds them all, already in creation order: they go straight into
    // the answer (asked every frame for cameras, one vector made instead of two).
    std::vector<T*> found;
    const ComponentType* seenType = nullptr;
    bool severalTypes = false;
    ForEachOfType<T>([&](Component* c) {
        if (seenType && &c->type() != seenType) severalTypes = true;
        seenType = &c->type();
        found.push_back(c->template As<T>());
        return true;
    });
    if (!severalTypes) return found;
    std::vector<Component*> matches;
    ForEachOfType<T>([&](Component* c) {
        matches.push_back(c);
        return true;
    });
    std::sort(matches.begin(), matches.end(), [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    found.clear();
    for (Component* c : matches) found.push_back(c->template As<T>());
    return found;
}

template <typename F>
void World::Guard(Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("{} on '{}': {}", hook, component.gameObject().name, error.what());
    }
}

// The game's spelling of the common operations, on the current world.
inline GameObject* Instantiate(std::string_view path) { return World::Current().Instantiate(path); }
inline GameObject* Instantiate(std::string_view path, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr) {
    return World::Current().Instantiate(path, position, rotation, parent);
}
inline GameObject* Instantiate(std::string_view path, Transform& parent) { return World::Current().Instantiate(path, parent); }
inline void Destroy(GameObject& object, float delay = 0) { World::Current().Destroy(object, delay); }
inline void Destroy(Component& component) { World::Current().Destroy(component); }
inline GameObject* FindWithTag(std::string_view tag) { return World::Current().FindWithTag(tag); }
template <typename T>
T* FindObjectOfType() {
    return World::Current().FindObjectOfType<T>();
}

}  // namespace wl
