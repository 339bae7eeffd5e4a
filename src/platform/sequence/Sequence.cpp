/*
 * Carries the coroutine side of a timed sequence: where its frame lives, how it waits, and how it
 * ends. A nested await copies the parent's scheduler and task number into the child and starts it;
 * each wait then hands the innermost handle to that scheduler under the same task. At the end the
 * final awaiter passes control back to the awaiting parent, or to whoever resumed the chain when
 * there is none.
 */
#include "platform/sequence/Sequence.h"

#include "platform/core/Log.h"
#include "platform/sequence/Scheduler.h"

#include <array>
#include <exception>
#include <new>
#include <vector>

namespace wl {
namespace {

// Coroutine frames are recycled by size class (64-byte steps up to 2 KiB), so a game that keeps
// starting the same sequences stops allocating after its first few frames.
class FramePool {
public:
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kClasses = 32;

    // Rounds the size up to a class: 100 bytes gives (100 + 63) / 64 = 2, a 128-byte block.
    // Classes stop at 31, so frames above 1984 bytes bypass the lists.
    void* Take(std::size_t size) {
        const std::size_t cls = (size + kStep - 1) / kStep;
        if (cls >= kClasses) return ::operator new(size);
        std::vector<void*>& free = free_[cls];
        if (!free.empty()) {
            void* frame = free.back();
            free.pop_back();
            return frame;
        }
        // Allocates the whole class size, not the requested one, so the block fits a later frame
        // of the same class.
        return ::operator new(cls * kStep);
    }

    // Needs the size that was given to Take, since it alone selects the list the block returns to.
    void Give(void* frame, std::size_t size) {
        const std::size_t cls = (size + kStep - 1) / kStep;
        if (cls >= kClasses) {
            ::operator delete(frame);
            return;
        }
        free_[cls].push_back(frame);
    }

    ~FramePool() {
        for (auto& list : free_) {
            for (void* frame : list) ::operator delete(frame);
        }
    }

private:
    std::array<std::vector<void*>, kClasses> free_;
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) { return Pool().Take(size); }

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept { Pool().Give(frame, size); }

void Sequence::promise_type::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        Log::Error("a timed sequence stopped: {}", error.what());
    } catch (...) {
        Log::Error("a timed sequence stopped on an unknown exception");
    }
    // Comes before final suspension, where FinalAwaiter asks IsStopping about this same task.
    if (scheduler) scheduler->Fail(task);
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    // A failed or stopped sequence does not resume its parent; the scheduler ends them both.
    if (promise.continuation && !(promise.scheduler && promise.scheduler->IsStopping(promise.task))) {
        return promise.continuation;
    }
    // Returns control to the resumer. The finished frame stays suspended until its owner destroys
    // it.
    return std::noop_coroutine();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

// Returning the child's handle makes control jump straight into it without growing the stack.
std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.scheduler = parent.promise().scheduler;
    child.task = parent.promise().task;
    child.continuation = parent;
    return handle_;
}

// The handle may belong to a nested sequence while the task is the root's slot, so the wait
// resumes the innermost coroutine directly.
void Wait::await_suspend(Sequence::Handle handle) const noexcept {
    Sequence::promise_type& promise = handle.promise();
    promise.scheduler->WaitUntil(promise.task, handle, seconds);
}

void NextFrame::await_suspend(Sequence::Handle handle) const noexcept {
    Sequence::promise_type& promise = handle.promise();
    promise.scheduler->WaitFrame(promise.task, handle);
}

}  // namespace wl
