#include "platform/sequence/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace wl {
namespace {

// Frame times add up in floats; a wait that is due within a microsecond counts as due.
constexpr double kTolerance = 1e-6;
// How far ahead a bucket's resumes fetch their slots, and then their coroutine frames.
constexpr size_t kSlotAhead = 8;
constexpr size_t kFrameAhead = 4;

bool Later(const auto& a, const auto& b) {
    if (a.time != b.time) return a.time > b.time;
    return a.order > b.order;
}

}  // namespace

Scheduler::Scheduler(const Time& time) : time_(time), ring_(static_cast<size_t>(kRing)) {}

Scheduler::~Scheduler() {
    for (Slot& slot : slots_) {
        if (slot.state != State::Free && slot.root) slot.root.destroy();
    }
}

void Scheduler::Reserve(size_t count) {
    slots_.reserve(count);
    owners_.reserve(count);
    freeSlots_.reserve(count);
    swap_.reserve(count);
    nextFrame_.reserve(count);
    resumingNow_.reserve(count);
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
        owners_.emplace_back();
    }
    Slot& slot = slots_[task];
    slot.root = sequence.Release();
    slot.current = slot.root;
    owners_[task].owner = &owner;
    owners_[task].name = std::move(name);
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
    Owner& owner = owners_[task];
    if (owner.owner) {
        auto& list = owner.owner->sequences_;
        list.erase(std::remove(list.begin(), list.end(), task), list.end());
    }
    owner.owner = nullptr;
    owner.name.clear();
    slot.current = {};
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
        if (owners_[task].owner == &owner && owners_[task].name == name) StopSlot(task);
    }
}

void Scheduler::StopAll(Component& owner) {
    if (owner.sequences_.empty()) return;
    const std::vector<uint32_t> tasks = owner.sequences_;
    for (uint32_t task : tasks) {
        if (owners_[task].owner == &owner) StopSlot(task);
    }
}

void Scheduler::Fail(uint32_t task) {
    if (task < slots_.size() && slots_[task].state == State::Running) slots_[task].state = State::Stopping;
}

bool Scheduler::IsStopping(uint32_t task) const {
    return task < slots_.size() && slots_[task].state == State::Stopping;
}

namespace {
auto FarLater = [](const auto& a, const auto& b) { return Later(a, b); };
}  // namespace

// Every wait comes through here: the common case, a bucket within the ring that already has a
// buffer, is kept to a few instructions in line; the rest is out of line.
inline void Scheduler::PushDue(double time, Due due) {
    int64_t bucket = static_cast<int64_t>(time * kBucketsPerSecond);
    if (bucket < cursor_) bucket = cursor_;
    if (bucket >= cursor_ + kRing) [[unlikely]] {
        PushFar(time, due);
        return;
    }
    std::vector<Due>& target = ring_[RingIndex(bucket)];
    if (target.size() == target.capacity()) [[unlikely]] {
        Append(target, due);
        return;
    }
    target.push_back(due);
}

void Scheduler::PushFar(double time, Due due) {
    farHeap_.push_back({time, order_++, due});
    std::push_heap(farHeap_.begin(), farHeap_.end(), FarLater);
}

void Scheduler::Append(std::vector<Due>& bucket, Due due) {
    if (bucket.capacity() == 0 && !spare_.empty()) {
        bucket.swap(spare_.back());
        spare_.pop_back();
    }
    bucket.push_back(due);
}

void Scheduler::WaitUntil(uint32_t task, std::coroutine_handle<> current, double seconds) {
    Slot& slot = slots_[task];
    slot.current = current;
    if (slot.state == State::Stopping) return;  // freed by whoever resumed it
    slot.state = State::Waiting;
    slot.dueTime = time_.time() + seconds;
    slot.waitFrame = time_.frameCount();
    PushDue(slot.dueTime, {task, slot.generation});
}

void Scheduler::WaitFrame(uint32_t task, std::coroutine_handle<> current) {
    Slot& slot = slots_[task];
    slot.current = current;
    if (slot.state == State::Stopping) return;
    slot.state = State::Waiting;
    slot.waitFrame = time_.frameCount();
    nextFrame_.push_back({task, slot.generation});
}

void Scheduler::PullFromFarHeap() {
    while (!farHeap_.empty() && static_cast<int64_t>(farHeap_.front().time * kBucketsPerSecond) < cursor_ + kRing) {
        std::pop_heap(farHeap_.begin(), farHeap_.end(), FarLater);
        const FarDue far = farHeap_.back();
        farHeap_.pop_back();
        PushDue(far.time, far.due);
    }
}

void Scheduler::ResumeBucket(int64_t bucket, double now, long frame) {
    std::vector<Due>& slot = ring_[RingIndex(bucket)];
    if (slot.empty()) return;
    // Work on a copy: resumed sequences append new waits, possibly to this very bucket.
    swap_.clear();
    swap_.swap(slot);
    const size_t count = swap_.size();
    for (size_t i = 0; i < count; ++i) {
        // The slots and coroutine frames of a bucket lie anywhere in memory: ask for those a few
        // entries ahead while this one runs (a hint only; a stale entry's slot is harmless).
        if (i + kSlotAhead < count) __builtin_prefetch(&slots_[swap_[i + kSlotAhead].task], 1);
        if (i + kFrameAhead < count) __builtin_prefetch(slots_[swap_[i + kFrameAhead].task].current.address(), 1);
        const Due& due = swap_[i];
        const Slot& task = slots_[due.task];
        if (task.generation != due.generation || task.state != State::Waiting) continue;  // stopped since
        if (task.dueTime > now + kTolerance || task.waitFrame >= frame) {
            slot.push_back(due);  // not yet, or begun this frame: stays for a later frame
            continue;
        }
        Resume(due.task);
    }
    // An emptied bucket gives its buffer to the spares, so buckets used later take it instead of
    // allocating (the ring is long; most buckets are first used long after start-up).
    swap_.clear();
    if (slot.empty() && slot.capacity() > 0) {
        spare_.emplace_back();
        spare_.back().swap(slot);
    }
}

void Scheduler::ResumeDue() {
    const long frame = time_.frameCount();
    const double now = time_.time();

    if (!nextFrame_.empty()) {
        // The two buffers trade places each frame, so waiting a frame allocates nothing.
        resumingNow_.swap(nextFrame_);
        for (const Due& due : resumingNow_) {
            const Slot& task = slots_[due.task];
            if (task.generation != due.generation || task.state != State::Waiting) continue;  // stopped since
            if (task.waitFrame >= frame) {
                nextFrame_.push_back(due);
                continue;
            }
            Resume(due.task);
        }
        resumingNow_.clear();
    }

    const int64_t last = static_cast<int64_t>((now + kTolerance) * kBucketsPerSecond);
    for (int64_t bucket = cursor_; bucket <= last; ++bucket) {
        if (bucket < last) {
            ResumeBucket(bucket, now, frame);
            // Whatever stayed in a past bucket was begun this frame; it moves to the current one.
            std::vector<Due>& rest = ring_[RingIndex(bucket)];
            if (!rest.empty()) {
                std::vector<Due>& current = ring_[RingIndex(last)];
                current.insert(current.end(), rest.begin(), rest.end());
                rest.clear();
            }
        } else {
            ResumeBucket(bucket, now, frame);
        }
    }
    if (last > cursor_) {
        cursor_ = last;
        PullFromFarHeap();
    }
}

}  // namespace wl
