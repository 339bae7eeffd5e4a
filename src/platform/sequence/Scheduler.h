#pragma once
// Scheduler: runs the world's timed sequences. One slot per running sequence; waits sit in a
// calendar of short time buckets (a heap holds the few beyond its horizon), so a frame costs only
// the sequences that resume in it, and a wait costs one append.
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

    // What a resume touches, kept small so the slots of many sequences stay in cache.
    struct Slot {
        Sequence::Handle root;
        std::coroutine_handle<> current;
        uint32_t generation = 0;
        State state = State::Free;
    };
    // What only starting and stopping need.
    struct Owner {
        Component* owner = nullptr;
        std::string name;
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
    void PullFromFarHeap();
    void ResumeBucket(int64_t bucket, double now, long frame);

    static constexpr double kBucketsPerSecond = 240;
    static constexpr int64_t kRing = 8192;  // about 34 s of buckets

    const Time& time_;
    std::vector<Slot> slots_;
    std::vector<Owner> owners_;  // parallel to slots_
    std::vector<uint32_t> freeSlots_;
    std::vector<std::vector<Due>> ring_;
    std::vector<Due> swap_;
    std::vector<std::vector<Due>> spare_;  // emptied bucket buffers, reused
    std::vector<Due> farHeap_;  // waits beyond the ring's horizon
    int64_t cursor_ = 0;       // the oldest bucket that may still hold waits
    std::vector<Due> nextFrame_;
    uint64_t order_ = 0;
    size_t running_ = 0;
};

}  // namespace wl
