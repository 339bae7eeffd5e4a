#include "platform/sequence/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace wl {
namespace {

// Frame times add up in floats; a wait that is due within a microsecond counts as due.
constexpr double kTolerance = 1e-6;

bool Later(const auto& a, const auto& b) {
    if (a.time != b.time) return a.time > b.time;
    return a.order > b.order;
}

}  // namespace

Scheduler::Scheduler(const Time& time) : time_(time) {}

Scheduler::~Scheduler() {
    for (Slot& slot : slots_) {
        if (slot.state != State::Free && slot.root) slot.root.destroy();
    }
}

void Scheduler::Reserve(size_t count) {
    slots_.reserve(count);
    freeSlots_.reserve(count);
    heap_.reserve(count);
    nextFrame_.reserve(count);
}

void Scheduler::Start(Component& owner, Sequence sequence, std::string name) {
    if (!sequence.valid()) return;
    uint32_t task;
    if (!freeSlots_.empty()) {
        task = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        task = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[task];
    slot.root = sequence.Release();
    slot.current = slot.root;
    slot.owner = &owner;
    slot.name = std::move(name);
    slot.state = State::Running;
    slot.root.promise().scheduler = this;
    slot.root.promise().task = task;
    owner.sequences_.push_back(task);
    ++running_;
    Resume(task);
}

void Scheduler::Resume(uint32_t task) {
    {
        Slot& slot = slots_[task];
        slot.state = State::Running;
        slot.current.resume();
    }
    // The slot vector may have grown while the sequence ran; look the slot up again.
    Slot& slot = slots_[task];
    if (slot.root.done() || slot.state == State::Stopping) Free(task);
}

void Scheduler::Free(uint32_t task) {
    Slot& slot = slots_[task];
    Sequence::Handle root = std::exchange(slot.root, {});
    if (slot.owner) {
        auto& list = slot.owner->sequences_;
        list.erase(std::remove(list.begin(), list.end(), task), list.end());
    }
    slot.owner = nullptr;
    slot.current = {};
    slot.name.clear();
    slot.state = State::Free;
    ++slot.generation;
    freeSlots_.push_back(task);
    --running_;
    // Destroying the frame runs destructors of its locals, which may start or stop sequences;
    // the slot is already free by then.
    if (root) root.destroy();
}

void Scheduler::StopSlot(uint32_t task) {
    Slot& slot = slots_[task];
    if (slot.state == State::Running) {
        slot.state = State::Stopping;  // freed when it next suspends
    } else if (slot.state == State::Waiting) {
        Free(task);
    }
}

void Scheduler::Stop(Component& owner, std::string_view name) {
    const std::vector<uint32_t> tasks = owner.sequences_;
    for (uint32_t task : tasks) {
        if (slots_[task].owner == &owner && slots_[task].name == name) StopSlot(task);
    }
}

void Scheduler::StopAll(Component& owner) {
    if (owner.sequences_.empty()) return;
    const std::vector<uint32_t> tasks = owner.sequences_;
    for (uint32_t task : tasks) {
        if (slots_[task].owner == &owner) StopSlot(task);
    }
}

void Scheduler::Fail(uint32_t task) {
    if (task < slots_.size() && slots_[task].state == State::Running) slots_[task].state = State::Stopping;
}

bool Scheduler::IsStopping(uint32_t task) const {
    return task < slots_.size() && slots_[task].state == State::Stopping;
}

void Scheduler::WaitUntil(uint32_t task, std::coroutine_handle<> current, double seconds) {
    Slot& slot = slots_[task];
    slot.current = current;
    if (slot.state == State::Stopping) return;  // freed by whoever resumed it
    slot.state = State::Waiting;
    PushDue({time_.time() + seconds, order_++, time_.frameCount(), task, slot.generation});
}

void Scheduler::WaitFrame(uint32_t task, std::coroutine_handle<> current) {
    Slot& slot = slots_[task];
    slot.current = current;
    if (slot.state == State::Stopping) return;
    slot.state = State::Waiting;
    nextFrame_.push_back({0, order_++, time_.frameCount(), task, slot.generation});
}

void Scheduler::PushDue(const Due& due) {
    heap_.push_back(due);
    std::push_heap(heap_.begin(), heap_.end(), [](const Due& a, const Due& b) { return Later(a, b); });
}

Scheduler::Due Scheduler::PopDue() {
    std::pop_heap(heap_.begin(), heap_.end(), [](const Due& a, const Due& b) { return Later(a, b); });
    Due due = heap_.back();
    heap_.pop_back();
    return due;
}

void Scheduler::ResumeDue() {
    const long frame = time_.frameCount();
    const double now = time_.time();

    if (!nextFrame_.empty()) {
        std::vector<Due> ready;
        ready.swap(nextFrame_);
        for (const Due& due : ready) {
            if (due.frame >= frame) {
                nextFrame_.push_back(due);
                continue;
            }
            if (slots_[due.task].generation == due.generation && slots_[due.task].state == State::Waiting) Resume(due.task);
        }
    }

    while (!heap_.empty() && heap_.front().time <= now + kTolerance) {
        const Due due = PopDue();
        const Slot& slot = slots_[due.task];
        if (slot.generation != due.generation || slot.state != State::Waiting) continue;  // stopped since
        if (due.frame >= frame) {
            deferred_.push_back(due);  // a zero wait begun this frame resumes next frame
            continue;
        }
        Resume(due.task);
    }
    for (const Due& due : deferred_) PushDue(due);
    deferred_.clear();
}

}  // namespace wl
