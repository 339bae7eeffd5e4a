/*
 * Stores a component's enabled and idle flags and then tells the world, while its timed sequences
 * go to the world's scheduler, filed under this component and a name.
 */
#include "platform/core/Component.h"

#include "platform/core/World.h"
#include "platform/sequence/Scheduler.h"

namespace wl {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) world().NoteEnabledByCall();
    // Asked after the flag is stored: enabling a component on an inactive object still reports
    // false.
    world().NotifyEnabled(*this, isActiveAndEnabled());
}

void Component::SetIdle(bool idle) {
    if (idle_ == idle) return;
    idle_ = idle;
    world().NoteRunnable(*this);
}

void Component::StartSequence(Sequence sequence, std::string name) {
    if (stage_ == Stage::Destroyed || !gameObject_->activeInHierarchy()) {
        // As on the engines the game was designed for: an inactive object runs no sequences.
        Log::Warning("StartSequence '{}' on inactive or destroyed '{}' ignored", name, gameObject_->name);
        return;
    }
    world().scheduler().Start(*this, std::move(sequence), std::move(name));
}

void Component::StopSequence(std::string_view name) { world().scheduler().Stop(*this, name); }

void Component::StopAllSequences() { world().scheduler().StopAll(*this); }

namespace {

// Both parameters are taken by value, so the coroutine's frame holds the action through the wait,
// after Invoke has returned.
Sequence InvokeAfter(float seconds, std::function<void()> action) {
    co_await Wait(seconds);
    action();
}

}  // namespace

void Component::Invoke(float seconds, std::function<void()> action, std::string name) {
    StartSequence(InvokeAfter(seconds, std::move(action)), std::move(name));
}

}  // namespace wl
