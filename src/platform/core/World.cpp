#include "platform/core/World.h"

#include "platform/prefs/MemoryPreferences.h"
#include "platform/sequence/Scheduler.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace wl {

World* World::current_ = nullptr;

World::World(WorldSettings settings)
    : random_(settings.seed),
      scheduler_(std::make_unique<Scheduler>(time_)),
      tweens_(std::make_unique<Tweens>(settings.tweenCapacity)),
      preferences_(settings.preferences ? std::move(settings.preferences) : std::make_unique<MemoryPreferences>()) {
    if (current_) {
        std::fprintf(stderr, "World: a second world was created while another one runs\n");
        std::abort();
    }
    current_ = this;
    objects_.reserve(1024);
}

World::~World() {
    // Tweens end silently with their objects; ending them all first spares a search per object.
    tweens_->CancelAll();
    // Components may still reach the world from OnDestroy, so it stays current until the end.
    for (auto& entry : modules_) entry.module->OnSceneUnloading(*this);
    // Walks by index because an OnDestroy may create objects and grow objects_; new top-level ones
    // are then reached too. Children are skipped here, as DestroySubtreeNow gets to them through
    // their root.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (!object.transform().parent() && !object.freed_) DestroySubtreeNow(object);
    }
    // Objects are released while the modules and current_ still exist, so component destructors
    // run before either goes.
    FreeDestroyed();
    modules_.clear();
    current_ = nullptr;
}

World& World::Current() {
    if (!current_) {
        std::fprintf(stderr, "World::Current() called with no world running\n");
        std::abort();
    }
    return *current_;
}

World* World::CurrentOrNull() { return current_; }

Preferences& Preferences::Current() { return World::Current().preferences(); }

// ---- the frame ------------------------------------------------------------------------------

void World::Tick(float dt) {
    time_.BeginFrame(dt);
    if (pendingScene_) RunSceneLoad();
    for (auto& entry : modules_) {
        if (!(entry.module->skipped_ & WorldModule::kInput)) entry.module->OnInput(*this);
    }
    for (auto& entry : modules_) {
        if (!(entry.module->skipped_ & WorldModule::kPhysics)) entry.module->OnPhysics(*this, dt);
    }
    RunStarts();
    RunUpdates(false);
    scheduler_->ResumeDue();
    tweens_->Advance(dt, time_.frameCount());
    RunUpdates(true);
    RunDestroys();
    for (auto& entry : modules_) {
        if (!(entry.module->skipped_ & WorldModule::kEndOfFrame)) entry.module->OnEndOfFrame(*this);
    }
    if (preferences_->dirty()) preferences_->Flush();
}

void World::RunSceneLoad() {
    // The request is taken and cleared before any hook runs. A LoadScene call made from an
    // OnDestroy, the builder or an Awake therefore stays pending for the next Tick instead of
    // being wiped.
    const std::string name = std::move(*pendingScene_);
    pendingScene_.reset();
    const SceneRegistry::Builder* builder = scenes_.Find(name);
    if (!builder) return;  // checked when asked; the registry could only have changed in a test

    std::vector<GameObject*> doomed;
    for (auto& object : objects_) {
        // Only roots are tested, so a child's own survive flag has no effect here. A root already
        // queued is left out because destroyQueue_ still holds a raw pointer to it; RunDestroys
        // finishes it later in the frame.
        if (!object->transform().parent() && !object->survivesSceneLoads() && !object->destroyQueued_) {
            doomed.push_back(object.get());
        }
    }
    for (auto& entry : modules_) entry.module->OnSceneUnloading(*this);
    for (GameObject* object : doomed) DestroySubtreeNow(*object);
    FreeDestroyed();

    // Set before the build, so the builder and the Awakes that follow it already see the new name.
    sceneName_ = name;
    {
        // The scope closes before OnSceneLoaded, so modules hear of the scene after its Awakes.
        // The catch sits inside the scope: if the builder throws, what it made so far stays and is
        // still awoken.
        BuildScope build(*this);
        try {
            (*builder)(*this);
        } catch (const std::exception& error) {
            Log::Error("building scene '{}' failed: {}", name, error.what());
        }
    }
    for (auto& entry : modules_) entry.module->OnSceneLoaded(*this, sceneName_);
}

void World::RunStarts() {
    // Nothing in the queue became ready since it was last walked: every entry is still waiting.
    if (!startsPending_) return;
    startsPending_ = false;
    // Starts may create components; those start in the same step, up to a few generations deep.
    // The queue is walked in place: entries left waiting close up, new ones land after them.
    for (int generation = 0; generation < 8; ++generation) {
        // Entries before startSettled_ were waiting at the last walk; only an activation or an
        // enable (which ask for a whole walk) can make them ready. Whatever came since is new.
        const size_t from = std::exchange(startRescan_, false) ? 0 : std::min(startSettled_, startQueue_.size());
        const size_t end = startQueue_.size();
        size_t kept = from;
        for (size_t i = from; i < end; ++i) {
            Component* c = startQueue_[i];  // by index: a Start may add to the queue and move it
            if (c->stage_ == Component::Stage::Destroyed) continue;
            if (c->stage_ != Component::Stage::Awoken || !c->isActiveAndEnabled()) {
                startQueue_[kept++] = c;
                continue;
            }
            c->stage_ = Component::Stage::Started;
            NoteRunnable(*c);
            Guard(*c, "Start", [c] { c->Start(); });
        }
        startQueue_.erase(startQueue_.begin() + static_cast<std::ptrdiff_t>(kept), startQueue_.begin() + static_cast<std::ptrdiff_t>(end));
        startSettled_ = kept;
        if (startQueue_.size() == kept) return;
    }
}

void World::RunUpdates(bool late) {
    UpdateList& list = late ? lateUpdates_ : updates_;
    // Components added during this step wait for the next frame (they have not started). The
    // bits are read afresh after each hook: an Update may enable or disable the ones after it.
    const size_t count = list.components.size();
    const size_t words = (count + 63) / 64;
    for (size_t w = 0; w < words; ++w) {
        uint64_t bits = list.runnable[w];
        while (bits) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctzll(bits));
            const size_t i = w * 64 + bit;
            if (i >= count) break;
            Component* c = list.components[i];
            try {
                if (late) {
                    c->LateUpdate();
                } else {
                    c->Update();
                }
            } catch (const std::exception& error) {
                Log::Error("{} on '{}': {}", late ? "LateUpdate" : "Update", c->gameObject_->name, error.what());
            }
            // A type without the hook leaves the list (its entry may have moved: Remove finds it).
            if (late ? !c->wantsLateUpdate_ : !c->wantsUpdate_) Remove(list, *c);
            // The entries after this one, as they stand now (the list may have grown meanwhile).
            bits = bit == 63 ? 0 : list.runnable[w] & (~uint64_t{0} << (bit + 1));
        }
    }
    if (list.holes * 2 > list.components.size()) Compact(list);
}

void World::Add(UpdateList& list, Component& component) {
    const size_t index = list.components.size();
    component.*list.slot = static_cast<uint32_t>(index);
    list.components.push_back(&component);
    if (index % 64 == 0) list.runnable.push_back(0);  // not started yet: its bit stays clear
}

void World::Remove(UpdateList& list, Component& component) {
    const uint32_t slot = component.*list.slot;
    if (slot == Component::kNoSlot) return;
    list.components[slot] = nullptr;
    list.SetRunnable(slot, false);
    component.*list.slot = Component::kNoSlot;
    ++list.holes;
}

void World::Compact(UpdateList& list) {
    size_t kept = 0;
    for (size_t i = 0; i < list.components.size(); ++i) {
        Component* c = list.components[i];
        if (!c) continue;
        const bool runs = (list.runnable[i / 64] >> (i % 64)) & 1;
        c->*list.slot = static_cast<uint32_t>(kept);
        list.components[kept] = c;
        // kept <= i: the word written is at or before the one read, and its bits past kept are
        // rewritten before they are read again.
        list.SetRunnable(static_cast<uint32_t>(kept), runs);
        ++kept;
    }
    list.components.resize(kept);
    list.runnable.resize((kept + 63) / 64);
    if (kept % 64 != 0) list.runnable.back() &= (uint64_t{1} << (kept % 64)) - 1;
    list.holes = 0;
}

void World::NoteRunnable(Component& component) {
    const bool runs = component.stage_ == Component::Stage::Started && component.enableNotified_ && !component.idle_;
    if (component.updateSlot_ != Component::kNoSlot) updates_.SetRunnable(component.updateSlot_, runs);
    if (component.lateUpdateSlot_ != Component::kNoSlot) lateUpdates_.SetRunnable(component.lateUpdateSlot_, runs);
}

void World::RunDestroys() {
    const double now = time_.time();
    if (!delayedDestroys_.empty()) {
        std::vector<std::pair<double, Ref<GameObject>>> later;
        for (auto& [due, target] : delayedDestroys_) {
            GameObject* object = target.Get();
            if (!object) continue;
            // The margin absorbs rounding in the summed time: due at 2.0 with now at 1.9999995
            // still goes this frame. Destroy without a delay only queues the object, so no hook
            // runs during this walk and the loop below handles it at once.
            if (due <= now + 1e-6) {
                Destroy(*object);
            } else {
                later.emplace_back(due, target);
            }
        }
        delayedDestroys_ = std::move(later);
    }
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Swapping leaves an empty member queue for hooks to add to while this batch is walked;
        // the outer loop then picks up the additions.
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* c : components) DestroyComponentNow(*c);
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        for (GameObject* object : objects) DestroySubtreeNow(*object);
    }
    // Runs after both queues are empty, because they hold raw pointers into the memory released
    // here.
    FreeDestroyed();
}

// ---- components -----------------------------------------------------------------------------

ComponentType& World::TypeOf(const void* typeKey) {
    for (auto& type : types_) {
        if (type->key_ == typeKey) return *type;
    }
    types_.push_back(std::make_unique<ComponentType>(typeKey));
    return *types_.back();
}

void World::Register(Component& component) {
    component.serial_ = nextSerial_++;
    component.type_->members_.push_back(&component);
    Add(updates_, component);
    Add(lateUpdates_, component);
    startQueue_.push_back(&component);
    if (buildDepth_ > 0 || !component.gameObject_->activeInHierarchy_) {
        awakeQueue_.push_back(&component);
        component.inAwakeQueue_ = true;
    } else {
        Awaken(component);
    }
}

void World::Awaken(Component& component) {
    if (component.stage_ != Component::Stage::Created) return;
    component.stage_ = Component::Stage::Awoken;
    startsPending_ = true;
    Guard(component, "Awake", [&component] { component.Awake(); });
    if (component.isActiveAndEnabled()) NotifyEnabled(component, true);
}

void World::FlushAwakes() {
    // Entries before awakeSettled_ waited on an inactive object at the last flush, and only an
    // activation (which asks for a whole walk) can wake them: a spawn's flush looks at its own.
    const size_t from = std::exchange(awakeRescan_, false) ? 0 : std::min(awakeSettled_, awakeQueue_.size());
    if (from == awakeQueue_.size()) return;
    // Awake may add components (at build depth 0 they awake at once) or activate objects.
    // A flush from inside an Awake (a spawn there) finds the kept buffer taken and makes its own.
    std::vector<Component*> queue;
    queue.swap(awakeScratch_);
    queue.assign(awakeQueue_.begin() + static_cast<std::ptrdiff_t>(from), awakeQueue_.end());
    awakeQueue_.resize(from);
    for (Component* c : queue) {
        if (c->stage_ != Component::Stage::Created) {
            c->inAwakeQueue_ = false;  // awoken meanwhile (its object was activated), or destroyed
            continue;
        }
        if (c->gameObject_->activeInHierarchy_) {
            c->inAwakeQueue_ = false;
            Awaken(*c);
        } else {
            awakeQueue_.push_back(c);
        }
    }
    awakeSettled_ = awakeQueue_.size();
    queue.clear();
    if (queue.capacity() > awakeScratch_.capacity()) awakeScratch_.swap(queue);
}

void World::NotifyEnabled(Component& component, bool enabled) {
    if (enabled) startsPending_ = true;
    if (component.stage_ == Component::Stage::Created || component.stage_ == Component::Stage::Destroyed) return;
    if (enabled == component.enableNotified_) return;
    component.enableNotified_ = enabled;
    NoteRunnable(component);
    if (enabled) {
        Guard(component, "OnEnable", [&component] { component.OnEnable(); });
    } else {
        Guard(component, "OnDisable", [&component] { component.OnDisable(); });
    }
}

void World::OnActiveChanged(GameObject& object, bool active) {
    if (active) {
        // Components waiting on this subtree may now awake and start: the queues are walked whole.
        startsPending_ = true;
        startRescan_ = true;
        awakeRescan_ = true;
    }
    for (auto& c : object.components_) {
        Component& component = *c;
        if (active) {
            if (component.stage_ == Component::Stage::Created) {
                if (buildDepth_ == 0) Awaken(component);
                continue;
            }
            NotifyEnabled(component, component.enabled_);
        } else {
            NotifyEnabled(component, false);
            // An object that goes inactive stops its sequences, as the engines the game was
            // designed for do.
            scheduler_->StopAll(component);
        }
    }
}

// ---- objects --------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
    ++structureVersion_;
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *objects_.back();
    object.subtreeVersion_ = structureVersion_;
    object.serial_ = nextObjectSerial_++;
    if (parent) {
        object.transform().SetParent(parent, false);
    }
    return object;
}

GameObject* World::Spawn(std::string_view path, const TemplatePlacement* placement, Transform* parent, bool localPlacement) {
    const TemplateRegistry::Entry* entry = templates_.Find(path);
    if (!entry) {
        Log::Error("Instantiate: no template is registered under '{}'", path);
        return nullptr;
    }
    // The object is named after the last path segment: "enemies/Slime" gives "Slime", and a path
    // without a slash is used whole.
    const size_t slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    GameObject& root = CreateObject(std::move(name));
    const TemplatePlacement& place = placement ? *placement : entry->placement;
    if (parent) root.transform().SetParent(parent, false);
    if (localPlacement || !parent) {
        root.transform().SetLocalPosition(place.position);
        root.transform().SetLocalRotation(place.rotation);
    } else {
        // These are world values, so they are set after parenting; the parent has to be known to
        // work out the local ones.
        root.transform().SetPosition(place.position);
        root.transform().SetRotation(place.rotation);
    }
    // Scale comes from the template even when the caller supplies a placement.
    root.transform().SetLocalScale(entry->placement.scale);
    // Awakes wait until this scope ends, when the builder has finished; inside an outer build they
    // wait for that one. A builder that throws still leaves the root, with what it had built, to
    // be returned.
    BuildScope build(*this);
    try {
        entry->builder(root);
    } catch (const std::exception& error) {
        Log::Error("building template '{}' failed: {}", path, error.what());
    }
    return &root;
}

GameObject* World::Instantiate(std::string_view path) { return Spawn(path, nullptr, nullptr, false); }

GameObject* World::Instantiate(std::string_view path, glm::vec3 position, glm::quat rotation, Transform* parent) {
    const TemplatePlacement placement{position, rotation};
    return Spawn(path, &placement, parent, false);
}

GameObject* World::Instantiate(std::string_view path, Transform& parent) { return Spawn(path, nullptr, &parent, true); }

// A delayed request does not set destroyQueued_, so the object stays fully alive and an earlier
// Destroy can still win; the delayed entry's Ref then comes up empty and is dropped. A zero or
// negative delay queues at once, and the flag keeps an object from being queued twice.
void World::Destroy(GameObject& object, float delay) {
    if (object.destroyQueued_) return;
    if (delay > 0) {
        delayedDestroys_.emplace_back(time_.time() + delay, Ref<GameObject>(object));
        return;
    }
    object.destroyQueued_ = true;
    destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.stage_ == Component::Stage::Destroyed) return;
    // The same component may be queued twice; DestroyComponentNow ignores the second entry.
    componentDestroyQueue_.push_back(&component);
}

void World::DestroyComponentNow(Component& component) {
    if (component.stage_ == Component::Stage::Destroyed) return;
    NotifyEnabled(component, false);
    const bool awoken = component.stage_ != Component::Stage::Created;
    if (component.stage_ != Component::Stage::Started) ++destroyedUnstarted_;
    if (component.inAwakeQueue_) ++destroyedUnawoken_;
    Remove(updates_, component);
    Remove(lateUpdates_, component);
    typesWithDestroyed_.emplace_back(component.type_, component.serial_);
    objectsWithDestroyed_.push_back(component.gameObject_);
    scheduler_->StopAll(component);
    component.stage_ = Component::Stage::Destroyed;
    NoteRunnable(component);
    if (awoken) Guard(component, "OnDestroy", [&component] { component.OnDestroy(); });
    scheduler_->StopAll(component);  // OnDestroy may have started one
    anyFreed_ = true;
    NoteStructureChanged(component.gameObject());
}

void World::DestroySubtreeNow(GameObject& object) {
    if (object.freed_) return;
    object.destroyQueued_ = true;
    for (auto& c : object.components_) DestroyComponentNow(*c);
    // Children first, from a copy: OnDestroy hooks may re-parent.
    std::vector<Transform*> children = object.transform().children_;
    for (Transform* child : children) DestroySubtreeNow(child->gameObject());
    if (object.liveTweens_ > 0) tweens_->Cancel(object);
    for (auto& entry : modules_) entry.module->OnObjectDestroyed(object);
    NoteStructureChanged(object);
    if (Transform* parent = object.transform().parent()) parent->DetachChild(&object.transform());
    object.transform().parent_ = nullptr;
    object.transform().MarkDirty();
    object.freed_ = true;
    anyFreed_ = true;
    objectsFreed_ = true;
    oldestFreedObject_ = std::min(oldestFreedObject_, object.serial_);
}

void World::NoteStructureChanged(GameObject& where) {
    ++structureVersion_;
    for (Transform* t = &where.transform(); t; t = t->parent()) t->gameObject().subtreeVersion_ = structureVersion_;
}

void World::FreeDestroyed() {
    if (!anyFreed_) return;
    anyFreed_ = false;
    auto destroyed = [](Component* c) { return c->stage_ == Component::Stage::Destroyed; };
    // ...keeping the mark of where the entries the last walk left waiting end.
    auto dropMarked = [&destroyed](std::vector<Component*>& list, size_t& settled) {
        size_t kept = 0;
        size_t mark = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i == settled) mark = kept;
            if (!destroyed(list[i])) list[kept++] = list[i];
        }
        if (settled >= list.size()) mark = kept;
        list.resize(kept);
        settled = mark;
    };
    if (std::exchange(destroyedUnstarted_, 0) > 0) dropMarked(startQueue_, startSettled_);
    if (std::exchange(destroyedUnawoken_, 0) > 0) dropMarked(awakeQueue_, awakeSettled_);
    for (UpdateList* list : {&updates_, &lateUpdates_}) {
        if (list->holes * 2 > list->components.size()) Compact(*list);
    }
    // A type is listed once per component destroyed (a whole scene's at a scene load); sorted,
    // each type's first entry holds its oldest.
    std::sort(typesWithDestroyed_.begin(), typesWithDestroyed_.end());
    for (size_t i = 0; i < typesWithDestroyed_.size(); ++i) {
        const auto [type, oldest] = typesWithDestroyed_[i];
        if (i > 0 && typesWithDestroyed_[i - 1].first == type) continue;
        std::vector<Component*>& members = type->members_;
        const auto from = std::lower_bound(members.begin(), members.end(), oldest,
                                           [](const Component* c, uint64_t serial) { return c->serial_ < serial; });
        members.erase(std::remove_if(from, members.end(), destroyed), members.end());
    }
    typesWithDestroyed_.clear();
    // Free destroyed components of objects that live on (an object listed twice finds nothing the
    // second time).
    for (GameObject* object : objectsWithDestroyed_) {
        if (object->freed_) continue;
        auto& comps = object->components_;
        const auto gone = std::remove_if(comps.begin(), comps.end(), [](const std::unique_ptr<Component>& c) {
            return c->stage_ == Component::Stage::Destroyed;
        });
        if (gone == comps.end()) continue;
        comps.erase(gone, comps.end());
        NoteStructureChanged(*object);  // views that held the freed components drop them
    }
    objectsWithDestroyed_.clear();
    if (!std::exchange(objectsFreed_, false)) return;
    const uint64_t oldest = std::exchange(oldestFreedObject_, ~uint64_t{0});
    auto before = [](const GameObject* o, uint64_t serial) { return o->serial_ < serial; };
    for (Tagged& entry : tagged_) {
        const auto from = std::lower_bound(entry.objects.begin(), entry.objects.end(), oldest, before);
        entry.objects.erase(std::remove_if(from, entry.objects.end(), [](const GameObject* o) { return o->freed_; }),
                            entry.objects.end());
    }
    const auto from = std::lower_bound(objects_.begin(), objects_.end(), oldest,
                                       [](const std::unique_ptr<GameObject>& o, uint64_t serial) { return o->serial_ < serial; });
    objects_.erase(std::remove_if(from, objects_.end(), [](const std::unique_ptr<GameObject>& o) { return o->freed_; }),
                   objects_.end());
}

GameObject* World::FindWithTag(std::string_view tag) const {
    if (tag.empty()) {
        for (const auto& object : objects_) {
            if (object->tag.empty() && object->activeInHierarchy_ && !object->destroyQueued_) return object.get();
        }
        return nullptr;
    }
    for (const Tagged& entry : tagged_) {
        if (entry.tag != tag) continue;
        for (GameObject* object : entry.objects) {
            if (object->activeInHierarchy_ && !object->destroyQueued_) return object;
        }
        return nullptr;
    }
    return nullptr;
}

std::span<GameObject* const> World::ObjectsWithTag(std::string_view tag) const {
    for (const Tagged& entry : tagged_) {
        if (entry.tag == tag) return entry.objects;
    }
    return {};
}

std::vector<GameObject*>* World::TaggedList(std::string_view tag) {
    for (Tagged& entry : tagged_) {
        if (entry.tag == tag) return &entry.objects;
    }
    return nullptr;
}

void World::Retag(GameObject& object, std::string_view old) {
    if (object.freed_) return;  // leaves its list when it is freed
    if (!old.empty()) {
        std::vector<GameObject*>& list = *TaggedList(old);
        list.erase(std::find(list.begin(), list.end(), &object));
    }
    if (object.tag.empty()) return;
    std::vector<GameObject*>* list = TaggedList(object.tag.str());
    if (!list) list = &tagged_.emplace_back(Tagged{object.tag.str(), {}}).objects;
    // Tags are mostly given right after an object is made, so this is nearly always the end.
    auto at = list->end();
    while (at != list->begin() && (*(at - 1))->serial_ > object.serial_) --at;
    list->insert(at, &object);
}

// ---- scenes ---------------------------------------------------------------------------------

void World::LoadScene(std::string_view name) {
    if (!scenes_.Has(name)) {
        Log::Error("LoadScene: no scene is registered under '{}'", name);
        return;
    }
    // Only records the name, so the current scene runs on until the next Tick; a later call before
    // then replaces the request.
    pendingScene_ = std::string(name);
}

void World::LoadScene(int buildIndex) {
    const std::string* name = scenes_.NameAt(buildIndex);
    if (!name) {
        Log::Error("LoadScene: no scene at build index {}", buildIndex);
        return;
    }
    pendingScene_ = *name;
}

int World::sceneIndex() const { return scenes_.IndexOf(sceneName_).value_or(-1); }

World::BuildScope::BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }

World::BuildScope::~BuildScope() {
    // Only the outermost scope flushes. A scene builder that spawns a template goes to depth 1, 2,
    // 1, 0, and the Awakes run at 0, where components they add awake immediately.
    if (--world_.buildDepth_ == 0) world_.FlushAwakes();
}

// ---- the app --------------------------------------------------------------------------------

std::vector<Component*> World::ComponentsInCreationOrder() const {
    std::vector<Component*> all;
    for (const auto& type : types_) all.insert(all.end(), type->members_.begin(), type->members_.end());
    std::sort(all.begin(), all.end(), [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    return all;
}

void World::SetFocus(bool hasFocus) {
    // Components added by these hooks are not reached (they have not awoken in time to be asked).
    for (Component* c : ComponentsInCreationOrder()) {
        if (c->stage_ == Component::Stage::Created || c->stage_ == Component::Stage::Destroyed) continue;
        Guard(*c, "OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
    }
    for (auto& entry : modules_) entry.module->OnFocus(*this, hasFocus);
    if (!hasFocus) preferences_->Flush();
}

void World::Quit() {
    if (quit_) return;
    quit_ = true;
    for (Component* c : ComponentsInCreationOrder()) {
        if (c->stage_ == Component::Stage::Created || c->stage_ == Component::Stage::Destroyed) continue;
        Guard(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
    for (auto& entry : modules_) entry.module->OnQuit(*this);
    preferences_->Flush();
}

}  // namespace wl
