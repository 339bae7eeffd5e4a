#pragma once
// Scheduler: runs the world's timed sequences. One slot per running sequence; waits sit in a
// min-heap by due time, so a frame costs only the sequences that resume in it.
//
// Each slot has one state: Running (inside resume), Waiting (parked on a wait), Stopping (stopped
// while running; it is freed as soon as it suspends). Stopping a waiting sequence frees it at once.

#include "platform/sequence/Sequence.h"

#include <coroutine>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

class Component;
class Time;

class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();

    /// Starts `sequence` for `owner` and runs it to its first wait.
    void Start(Component& owner, Sequence sequence, std::string name);
    void Stop(Component& owner, std::string_view name);
    void StopAll(Component& owner);
    /// Step 6 of the frame: resumes every sequence whose wait is over.
    void ResumeDue();

    size_t runningCount() const { return running_; }
    /// Reserves room for this many sequences at once (warm-up for a steady state without allocation).
    void Reserve(size_t count);

    // Used by the awaiters.
    void WaitUntil(uint32_t task, std::coroutine_handle<> current, double seconds);
    void WaitFrame(uint32_t task, std::coroutine_handle<> current);
    void Fail(uint32_t task);
    bool IsStopping(uint32_t task) const;

private:
    enum class State : uint8_t { Free, Running, Waiting, Stopping };

    struct Slot {
        Sequence::Handle root;
        std::coroutine_handle<> current;
        Component* owner = nullptr;
        std::string name;
        uint32_t generation = 0;
        State state = State::Free;
    };
    struct Due {
        double time;
        uint64_t order;  // ties resume in the order they began waiting
        long frame;      // the frame the wait began in; never resumed in that frame
        uint32_t task;
        uint32_t generation;
    };

    void Resume(uint32_t task);
    void Free(uint32_t task);
    void StopSlot(uint32_t task);
    void PushDue(const Due& due);
    Due PopDue();

    const Time& time_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Due> heap_;
    std::vector<Due> nextFrame_;
    std::vector<Due> deferred_;
    uint64_t order_ = 0;
    size_t running_ = 0;
};

}  // namespace wl
