#pragma once
// Scheduler: runs the world's timed sequences. One slot per running sequence; waits sit in a
// calendar of short time buckets (a heap holds the few beyond its horizon), so a frame costs only
// the sequences that resume in it, and a wait costs one append of 8 bytes: the slot itself holds
// when its wait is due.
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
        double dueTime = 0;   // of the present wait
        long waitFrame = 0;   // the frame the present wait began in; never resumed in that frame
        uint32_t generation = 0;
        State state = State::Free;
    };
    // What only starting and stopping need.
    struct Owner {
        Component* owner = nullptr;
        std::string name;
    };
    // A slot has one wait at a time, so an entry naming its generation stands for that wait; an
    // entry left behind by a stopped sequence names an older generation and is skipped.
    struct Due {
        uint32_t task;
        uint32_t generation;
    };
    struct FarDue {
        double time;
        uint64_t order;  // ties resume in the order they began waiting
        Due due;
    };

    void Resume(uint32_t task);
    void Free(uint32_t task);
    void StopSlot(uint32_t task);
    void PushDue(double time, Due due);
    void PushFar(double time, Due due);
    void Append(std::vector<Due>& bucket, Due due);  // a bucket that is full or has no buffer yet
    void PullFromFarHeap();
    void ResumeBucket(int64_t bucket, double now, long frame);

    static constexpr double kBucketsPerSecond = 240;
    static constexpr int64_t kRing = 8192;  // about 34 s of buckets
    static_assert((kRing & (kRing - 1)) == 0, "a ring index is a mask");
    /// Buckets are never negative: a wait is never filed before the cursor, which starts at 0.
    static size_t RingIndex(int64_t bucket) { return static_cast<size_t>(bucket) & static_cast<size_t>(kRing - 1); }

    const Time& time_;
    std::vector<Slot> slots_;
    std::vector<Owner> owners_;  // parallel to slots_
    std::vector<uint32_t> freeSlots_;
    std::vector<std::vector<Due>> ring_;
    std::vector<Due> swap_;
    std::vector<std::vector<Due>> spare_;  // emptied bucket buffers, reused
    std::vector<FarDue> farHeap_;  // waits beyond the ring's horizon
    int64_t cursor_ = 0;       // the oldest bucket that may still hold waits
    std::vector<Due> nextFrame_;
    std::vector<Due> resumingNow_;  // last frame's nextFrame_ while it resumes; its buffer kept
    uint64_t order_ = 0;
    size_t running_ = 0;
};

}  // namespace wl
