#pragma once
// Component: behaviour attached to a GameObject. The world calls its hooks in this order:
//
//   Awake      once, when the component exists and its object is active (for components made by a
//              scene or template builder: after the whole build, so scene-given values are set)
//   OnEnable   after Awake, and whenever it becomes active and enabled again
//   Start      once, at the next frame's start step, before its first Update
//   Update     every frame while active and enabled (step 5 of World::Tick)
//   LateUpdate every frame after sequences and tweens (step 8)
//   OnDisable  when it stops being active and enabled (also before OnDestroy)
//   OnDestroy  at the end of the frame it was destroyed in (only if Awake ran)
//
// Contacts (OnTrigger*, OnCollision*) arrive after the physics step, pointer events after input
// routing; OnApplicationFocus / OnApplicationQuit when the app is sent away or closed.
// Timed sequences belong to their component and end with it or with its object's deactivation.

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

class GameObject;
class Transform;
class World;
class Sequence;
class Collider;
struct Collision;
struct PointerEvent;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    /// This component as a T, or nullptr (dynamic_cast's answer, remembered per type).
    template <typename T>
    T* As() {
        return type_->Cast<T>(this);
    }
    template <typename T>
    const T* As() const {
        return type_->Cast<T>(this);
    }
    /// The record of its concrete type.
    const ComponentType& type() const { return *type_; }

    // Timed sequences (C++20 coroutines). The sequence runs at once up to its first co_await.
    void StartSequence(Sequence sequence, std::string name = {});
    /// Stops every running sequence of this component started under `name`.
    void StopSequence(std::string_view name);
    void StopAllSequences();
    /// Runs `action` after `seconds`, as a one-step sequence of this component.
    void Invoke(float seconds, std::function<void()> action, std::string name = {});

    // Hooks. The default Update and LateUpdate tell the world this type has none, so components
    // without them cost nothing per frame.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnCollisionExit(Collision& /*collision*/) {}
    virtual void OnPointerDown(PointerEvent& /*event*/) {}
    virtual void OnDrag(PointerEvent& /*event*/) {}
    virtual void OnPointerUp(PointerEvent& /*event*/) {}

protected:
    Component() = default;

    /// An idle component sits out Update and LateUpdate while keeping its place in the lists
    /// (so the order hooks run in, and with it a seeded run, stays the same). It says so when
    /// it has nothing left to do and must wake itself the moment something gives it work: a
    /// wake from a hook earlier in the same step still runs it in that step.
    void SetIdle(bool idle);
    bool idle() const { return idle_; }

private:
    friend class World;
    friend class GameObject;
    friend class Scheduler;

    enum class Stage { Created, Awoken, Started, Destroyed };

    GameObject* gameObject_ = nullptr;
    ComponentType* type_ = nullptr;
    uint64_t serial_ = 0;  // creation order across types
    Stage stage_ = Stage::Created;
    bool enabled_ = true;
    bool enableNotified_ = false;  // OnEnable delivered and OnDisable not yet
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool idle_ = false;
    bool inAwakeQueue_ = false;  // listed for an Awake after its build or its object's activation
    static constexpr uint32_t kNoSlot = ~uint32_t{0};
    uint32_t updateSlot_ = kNoSlot;      // index in the world's update list
    uint32_t lateUpdateSlot_ = kNoSlot;  // ...and in its late update list
    std::vector<uint32_t> sequences_;  // scheduler slots of this component's running sequences
};

}  // namespace wl

#include "platform/core/GameObject.h"

// Asked by nearly every hook every frame: inline, now that GameObject is complete.
inline wl::Transform& wl::Component::transform() const { return gameObject_->transform(); }
inline wl::World& wl::Component::world() const { return gameObject_->world(); }
inline bool wl::Component::isActiveAndEnabled() const {
    return enabled_ && stage_ != Stage::Destroyed && gameObject_->activeInHierarchy();
}

template <typename T>
T* wl::Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
