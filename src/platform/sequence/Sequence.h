#pragma once
// Sequence: a timed sequence written as a C++20 coroutine.
//
//   Sequence GameController::AutoSave(float seconds) {
//       co_await Wait(seconds);
//       ...
//   }
//   StartSequence(AutoSave(3), "AutoSave");
//
// A sequence does nothing until it is started (Component::StartSequence); then it runs at once up
// to its first co_await. co_await Wait(t) resumes in the first frame in which t seconds have passed
// (and never in the frame it began waiting); co_await NextFrame() resumes in the next frame;
// co_await on another Sequence runs it to its end first. Coroutine frames come from a pool, so
// starting and waiting allocate nothing once warmed up.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace wl {

class Scheduler;

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Scheduler* scheduler = nullptr;
        uint32_t task = 0;                     // the scheduler slot of the outermost sequence
        std::coroutine_handle<> continuation;  // the sequence awaiting this one, if nested

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return static_cast<bool>(handle_); }
    /// Hands the coroutine over to its new owner (the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a nested sequence.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// co_await Wait(seconds): resume once that much game time has passed.
struct Wait {
    explicit Wait(float waitSeconds) : seconds(waitSeconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

/// co_await NextFrame(): resume at the next frame's sequence step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace wl
