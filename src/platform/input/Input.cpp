/*
 * Turns pointer and key events into per-frame key state and calls on scene components. The feed
 * methods only append to queue_; OnInput runs once a frame, lets the sources add theirs, then
 * takes the whole queue and handles it in arrival order. Key events update held_ and the two
 * one-frame flag arrays. A pointer's targets are chosen at its down and kept in pointers_ until
 * its up, so later moves go to the same receivers wherever the pointer travels. Presses that hit
 * no UI graphic go to the fallback listeners instead.
 */
#include "platform/input/Input.h"

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

#include <algorithm>

namespace wl {

namespace {

enum class Hook { Down, Drag, Up, Click };

/// The first object from `hit` towards its canvas root that has an enabled component taking
/// presses (or drags). UI looks and rectangles pass; any other component takes.
GameObject* FindTaker(GameObject* hit, bool press) {
    // The walk starts at the graphic that was hit, so the nearest taker wins: a label inside a
    // button declines and its parent button is found. A null hit skips the loop and gives null.
    for (GameObject* object = hit; object;) {
        for (const auto& component : object->components()) {
            if (!component->isActiveAndEnabled()) continue;
            if (component->As<RectTransform>()) continue;
            if (auto* ui = component->As<UIBehaviour>()) {
                // A UI component that declines does not block: the next component on the object,
                // then the parent, is still asked.
                if (press ? ui->TakesPointerPress() : ui->TakesPointerDrag()) return object;
                continue;
            }
            // A component that is not UI takes presses and drags alike, so one such script makes
            // its object both press and drag target.
            return object;
        }
        // The check follows the component loop, so the root's own components have already had
        // their chance to take the event.
        auto* rect = object->GetComponent<RectTransform>();
        if (rect && !rect->parentRect()) break;  // the canvas root: events go no higher
        Transform* parent = object->transform().parent();
        object = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

void Call(World& world, Component& component, Hook hook, PointerEvent& event) {
    switch (hook) {
        case Hook::Down: world.Guard(component, "OnPointerDown", [&] { component.OnPointerDown(event); }); return;
        case Hook::Drag: world.Guard(component, "OnDrag", [&] { component.OnDrag(event); }); return;
        case Hook::Up: world.Guard(component, "OnPointerUp", [&] { component.OnPointerUp(event); }); return;
        case Hook::Click:
            // Clicks reach UIBehaviour components only; other components on the target get down,
            // drag and up but no click.
            if (auto* ui = component.As<UIBehaviour>()) {
                world.Guard(component, "OnPointerClick", [&] { ui->OnPointerClick(event); });
            }
            return;
    }
}

/// Every active, enabled component of the object gets the event, in component order. A snapshot,
/// so a handler that adds components does not disturb the walk (destruction is deferred).
void Send(World& world, GameObject& object, Hook hook, PointerEvent& event) {
    std::vector<Component*> targets;
    for (const auto& component : object.components()) targets.push_back(component.get());
    for (Component* component : targets) {
        // Enabled state is read just before each call, not when the snapshot is made, so a handler
        // that disables a later component also keeps the event from it.
        if (component->isActiveAndEnabled()) Call(world, *component, hook, event);
    }
}

}  // namespace

Input::Input() = default;
Input::~Input() = default;

Input* Input::Of(World& world) { return world.GetModule<Input>(); }

// ---- feeds ------------------------------------------------------------------------------------

void Input::PointerDown(int id, glm::vec2 position) {
    Record({Fed::Kind::Down, id, position});
    // Nothing is routed here; the event waits for the next OnInput. Key::Count fills the key
    // field, which routing does not read for pointer events.
    queue_.push_back({QueuedKind::Down, id, position, Key::Count});
}
void Input::PointerMove(int id, glm::vec2 position) {
    Record({Fed::Kind::Move, id, position});
    queue_.push_back({QueuedKind::Move, id, position, Key::Count});
}
void Input::PointerUp(int id, glm::vec2 position) {
    Record({Fed::Kind::Up, id, position});
    queue_.push_back({QueuedKind::Up, id, position, Key::Count});
}

// Goes through the public feed methods, so a fed record is handled, and recorded, like a live
// event. A screen size travels in the position field as two floats and is cast back to ints.
void Input::Feed(const Fed& fed) {
    switch (fed.kind) {
        case Fed::Kind::Down: PointerDown(fed.id, fed.position); return;
        case Fed::Kind::Move: PointerMove(fed.id, fed.position); return;
        case Fed::Kind::Up: PointerUp(fed.id, fed.position); return;
        case Fed::Kind::KeyDown: KeyDown(fed.key); return;
        case Fed::Kind::KeyUp: KeyUp(fed.key); return;
        case Fed::Kind::ScreenSize: SetScreenSize(static_cast<int>(fed.position.x), static_cast<int>(fed.position.y)); return;
    }
}

// Positions are gathered into a copy first because PointerUp appends to queue_, which would
// invalidate a loop over it. An id may be listed twice; RouteUp ignores an up whose pointer is no
// longer held.
void Input::ReleaseAllPointers() {
    std::vector<std::pair<int, glm::vec2>> held;
    for (const Pointer& pointer : pointers_) held.emplace_back(pointer.id, pointer.position);
    // Downs still waiting in the queue would otherwise be left held after the release.
    for (const Queued& event : queue_) {
        if (event.kind == QueuedKind::Down) held.emplace_back(event.id, event.position);
    }
    for (const auto& [id, position] : held) PointerUp(id, position);
}

void Input::KeyDown(Key key) {
    // Key::Count is not a real key, and OnInput indexes the key arrays without a check, so it must
    // be stopped before the queue.
    if (key == Key::Count) return;
    Record({.kind = Fed::Kind::KeyDown, .key = key});
    queue_.push_back({QueuedKind::KeyDown, 0, {}, key});
}

void Input::KeyUp(Key key) {
    if (key == Key::Count) return;
    Record({.kind = Fed::Kind::KeyUp, .key = key});
    queue_.push_back({QueuedKind::KeyUp, 0, {}, key});
}

// Every key gets an up, held or not. Being queued last, these also cancel downs still waiting, and
// OnInput raises the up flag only for keys that are held at that point.
void Input::ReleaseAllKeys() {
    for (int i = 0; i < kKeyCount; ++i) KeyUp(static_cast<Key>(i));
}

void Input::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Input: ignoring screen size {}x{} (both sides must be positive)", width, height);
        return;
    }
    // Only a change is recorded, so a caller may set the same size every frame. Unlike queued
    // events, the size takes effect at once.
    if (screenSize_ != glm::ivec2(width, height)) {
        Record({.kind = Fed::Kind::ScreenSize, .position = {static_cast<float>(width), static_cast<float>(height)}});
    }
    screenSize_ = {width, height};
}

// Flips y from top-down to bottom-up: with a screen height of 1080, window y 100 becomes 980. The
// result depends on the current screen size, so set that first.
glm::vec2 Input::FromTopLeft(glm::vec2 windowPixel) const {
    return {windowPixel.x, static_cast<float>(screenSize_.y) - windowPixel.y};
}

// Only a weak reference is kept: the caller must hold the source alive, and OnInput drops it once
// it has expired.
void Input::AddSource(std::weak_ptr<InputSource> source) { sources_.push_back(std::move(source)); }

// ---- queries ----------------------------------------------------------------------------------

bool Input::GetKey(Key key) const { return key != Key::Count && held_[static_cast<int>(key)]; }
// True from the OnInput that saw the key go down until the next one. A key pressed and released
// within one frame reads true here and in GetKeyUp, while GetKey reads false.
bool Input::GetKeyDown(Key key) const { return key != Key::Count && downThisFrame_[static_cast<int>(key)]; }
bool Input::GetKeyUp(Key key) const { return key != Key::Count && upThisFrame_[static_cast<int>(key)]; }

float Input::GetAxisRaw(std::string_view axis) const {
    auto either = [this](Key a, Key b) { return GetKey(a) || GetKey(b); };
    if (axis == "Horizontal") {
        // Opposite keys cancel to 0, and holding both keys of one side, such as Left and A, still
        // gives -1.
        return static_cast<float>(either(Key::Right, Key::D)) - static_cast<float>(either(Key::Left, Key::A));
    }
    if (axis == "Vertical") {
        return static_cast<float>(either(Key::Up, Key::W)) - static_cast<float>(either(Key::Down, Key::S));
    }
    if (!warnedAxis_) {
        warnedAxis_ = true;
        Log::Warning("Input: unknown axis '{}' reads 0 (the axes are \"Horizontal\" and \"Vertical\")", axis);
    }
    return 0.0f;
}

// Counts pressed pointers, a held mouse included; a hovering pointer has no entry in pointers_.
int Input::touchCount() const { return static_cast<int>(pointers_.size()); }

// Ids come in the order the pointers were pressed, since downs append and erasing keeps the order.
std::vector<int> Input::pointerIds() const {
    std::vector<int> ids;
    for (const Pointer& pointer : pointers_) ids.push_back(pointer.id);
    return ids;
}

std::optional<glm::vec2> Input::PointerPosition(int id) const {
    const Pointer* pointer = FindPointer(id);
    if (!pointer) return std::nullopt;
    return pointer->position;
}

bool Input::IsPointerDown(int id) const { return FindPointer(id) != nullptr; }

// The result points into pointers_, so it holds only until a pointer is added or erased.
Input::Pointer* Input::FindPointer(int id) {
    for (Pointer& pointer : pointers_) {
        if (pointer.id == id) return &pointer;
    }
    return nullptr;
}

const Input::Pointer* Input::FindPointer(int id) const { return const_cast<Input*>(this)->FindPointer(id); }

// ---- routing ----------------------------------------------------------------------------------

void Input::AddPointerFallback(Component& listener) {
    // Removing first keeps a listener from being called twice per event; adding it again moves it
    // to the end.
    RemovePointerFallback(listener);
    fallbacks_.emplace_back(&listener);
}

void Input::RemovePointerFallback(Component& listener) {
    // Also sweeps out references whose component is gone.
    fallbacks_.erase(std::remove_if(fallbacks_.begin(), fallbacks_.end(),
                                    [&listener](const Ref<Component>& ref) { return ref.Get() == &listener || !ref; }),
                     fallbacks_.end());
}

void Input::OnFocus(World& /*world*/, bool hasFocus) {
    if (hasFocus) return;
    // Raised around feeds that this module itself sets off, here and while sources run. It is a
    // counter, not a flag, so such stretches can nest.
    ++insideFrame_;
    ReleaseAllKeys();
    ReleaseAllPointers();
    --insideFrame_;
}

void Input::OnInput(World& world) {
    // Cleared before any event is handled, so each flag lasts exactly from one OnInput to the
    // next.
    downThisFrame_.fill(false);
    upThisFrame_.fill(false);
    // The cameras see the screen the pointers are on, so a frame projects the same with or
    // without a window (the renderer sets the same size again when it draws).
    FindViews(world);
    for (Camera* camera : cameras_) camera->SetScreenSize(screenSize_.x, screenSize_.y);

    const float dt = world.time().deltaTime();
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](const auto& s) { return s.expired(); }),
                   sources_.end());
    // A source may add another source while feeding (only added, never taken out here): the new
    // ones feed from the next frame on.
    ++insideFrame_;
    for (size_t i = 0, feeding = sources_.size(); i < feeding; ++i) {
        // The lock keeps the source alive during its Feed even if its owner lets go of it
        // meanwhile.
        if (auto source = sources_[i].lock()) source->Feed(*this, dt);
    }
    --insideFrame_;

    // What routing feeds goes to the next frame's queue; the two take turns with their storage.
    routing_.clear();
    // Handlers that feed input append to queue_, not to the list being walked, so the loop's
    // iterators stay valid.
    routing_.swap(queue_);
    // Layout is brought up to date at most once per frame, before the first pointer event; frames
    // with only key events skip it.
    bool laidOut = false;
    for (const Queued& event : routing_) {
        switch (event.kind) {
            case QueuedKind::KeyDown: {
                bool& held = held_[static_cast<int>(event.key)];
                // Only a change sets the flag, so a repeated down for a held key does not count as
                // a new press.
                if (!held) downThisFrame_[static_cast<int>(event.key)] = true;
                held = true;
                break;
            }
            case QueuedKind::KeyUp: {
                bool& held = held_[static_cast<int>(event.key)];
                if (held) upThisFrame_[static_cast<int>(event.key)] = true;
                held = false;
                break;
            }
            case QueuedKind::Down:
            case QueuedKind::Move:
            case QueuedKind::Up:
                if (!laidOut) {
                    FindViews(world);  // the sources may have changed the scene
                    Canvas::ForceUpdateCanvases(world, canvases_);
                    laidOut = true;
                }
                lastPosition_ = event.position;
                if (event.kind == QueuedKind::Down) RouteDown(world, event);
                if (event.kind == QueuedKind::Move) RouteMove(world, event);
                if (event.kind == QueuedKind::Up) RouteUp(world, event);
                break;
        }
    }
}

// Raw pointers are kept between frames, so this relies on structureVersion changing with every
// destroyed camera or canvas.
void Input::FindViews(World& world) {
    // Looked for again only after a change of structure (something made, destroyed, switched on
    // or off); until then every one found is still there.
    if (viewsVersion_ == world.structureVersion()) return;
    viewsVersion_ = world.structureVersion();
    cameras_ = world.FindObjectsOfType<Camera>();
    canvases_ = world.FindObjectsOfType<Canvas>();
}

namespace {

// Leaves hit and pressTarget at their defaults; the callers fill in what they know.
PointerEvent MakeEvent(int id, glm::vec2 position, glm::vec2 delta, glm::vec2 press, bool dragging) {
    PointerEvent event;
    event.pointerId = id;
    event.position = position;
    event.delta = delta;
    event.pressPosition = press;
    event.dragging = dragging;
    return event;
}

}  // namespace

void Input::RouteDown(World& world, const Queued& queued) {
    if (FindPointer(queued.id)) {
        // A second down without an up (a lost event): the finger is still the same one.
        RouteMove(world, {QueuedKind::Move, queued.id, queued.position, Key::Count});
        return;
    }
    Graphic* hit = Canvas::Raycast(world, queued.position);
    GameObject* hitObject = hit ? &hit->gameObject() : nullptr;
    // The fallback choice is made once, here. A press on empty space keeps reporting to the
    // fallbacks even when dragged over UI, and a press on a graphic without a taker does not reach
    // them.
    Pointer pointer{queued.id, queued.position, queued.position, false, true, hitObject == nullptr, {}, {}};
    if (hitObject) {
        pointer.pressTarget = FindTaker(hitObject, true);
        pointer.dragTarget = FindTaker(hitObject, false);
    }
    // Stored before any handler runs, so IsPointerDown is already true inside OnPointerDown.
    pointers_.push_back(pointer);

    PointerEvent event = MakeEvent(queued.id, queued.position, {}, queued.position, false);
    event.hit = hitObject;
    event.pressTarget = pointer.pressTarget;
    if (GameObject* target = pointer.pressTarget.Get()) Send(world, *target, Hook::Down, event);
    if (pointer.toFallbacks) {
        // A copy, so handlers may add or remove fallbacks during the walk.
        std::vector<Ref<Component>> listeners = fallbacks_;
        for (const Ref<Component>& listener : listeners) {
            if (Component* c = listener.Get(); c && c->isActiveAndEnabled()) Call(world, *c, Hook::Down, event);
        }
    }
}

void Input::RouteMove(World& world, const Queued& queued) {
    Pointer* pointer = FindPointer(queued.id);
    if (!pointer) return;  // a hovering mouse: nothing to route
    const glm::vec2 delta = queued.position - pointer->position;
    pointer->position = queued.position;
    // Distance is measured from the press, but position advances with every move. With a threshold
    // of 10, moves from 0 to 6 to 12 send nothing at 6, then a first drag with delta 6, not 12.
    // Once set, dragging stays set even if the pointer returns.
    if (!pointer->dragging && glm::length(queued.position - pointer->pressPosition) >= dragThreshold) {
        pointer->dragging = true;
        // Someone else (a scroll view) takes the drag: the press is over and will not click.
        if (pointer->dragTarget && pointer->dragTarget != pointer->pressTarget) {
            pointer->eligibleForClick = false;
            if (GameObject* press = pointer->pressTarget.Get()) {
                PointerEvent up = MakeEvent(queued.id, queued.position, delta, pointer->pressPosition, true);
                up.pressTarget = press;
                // Cleared before the early up is sent, so RouteUp does not send this object a
                // second one.
                pointer->pressTarget = nullptr;
                Send(world, *press, Hook::Up, up);
                pointer = FindPointer(queued.id);
                if (!pointer) return;
            }
        }
    }
    if (!pointer->dragging || delta == glm::vec2(0.0f)) return;

    PointerEvent event = MakeEvent(queued.id, queued.position, delta, pointer->pressPosition, true);
    event.pressTarget = pointer->pressTarget;
    // Copied before any handler runs, because the pointer's address may not outlast the calls.
    const Ref<GameObject> dragTarget = pointer->dragTarget;
    const bool toFallbacks = pointer->toFallbacks;
    if (GameObject* target = dragTarget.Get()) Send(world, *target, Hook::Drag, event);
    if (toFallbacks) {
        std::vector<Ref<Component>> listeners = fallbacks_;
        for (const Ref<Component>& listener : listeners) {
            if (Component* c = listener.Get(); c && c->isActiveAndEnabled()) Call(world, *c, Hook::Drag, event);
        }
    }
}

void Input::RouteUp(World& world, const Queued& queued) {
    Pointer* found = FindPointer(queued.id);
    if (!found) return;
    // An up at a new position is first routed as a move. With a threshold of 10, a press at 0
    // released at 40 still gets its drag, and a scroll view can still take the click away.
    if (queued.position != found->position) RouteMove(world, {QueuedKind::Move, queued.id, queued.position, Key::Count});
    found = FindPointer(queued.id);
    if (!found) return;
    const Pointer pointer = *found;
    // Erased before the handlers run, so queries inside OnPointerUp and OnPointerClick no longer
    // count this pointer as down.
    pointers_.erase(pointers_.begin() + (found - pointers_.data()));

    PointerEvent event = MakeEvent(queued.id, queued.position, {}, pointer.pressPosition, pointer.dragging);
    event.pressTarget = pointer.pressTarget;
    GameObject* press = pointer.pressTarget.Get();
    if (press) Send(world, *press, Hook::Up, event);
    // The click test comes after the up, so a button's press feedback is undone before the hit.
    press = pointer.pressTarget.Get();
    if (press && pointer.eligibleForClick) {
        Graphic* hit = Canvas::Raycast(world, queued.position);
        event.hit = hit ? &hit->gameObject() : nullptr;
        // Takers are compared, not graphics: pressing a button's label and releasing on its
        // background still clicks, while releasing over another taker does not.
        if (hit && FindTaker(&hit->gameObject(), true) == press) Send(world, *press, Hook::Click, event);
    }
    // Fallbacks get the up after a drag too; event.dragging lets them tell it from a tap.
    if (pointer.toFallbacks) {
        std::vector<Ref<Component>> listeners = fallbacks_;
        for (const Ref<Component>& listener : listeners) {
            if (Component* c = listener.Get(); c && c->isActiveAndEnabled()) Call(world, *c, Hook::Up, event);
        }
    }
}

}  // namespace wl
