#pragma once
// ParallelWork: runs independent jobs side by side on a few threads, the caller's among them, and
// returns when all are done. Where there are no threads (the browser build) they run one after
// the other on the caller. A job touches only what is its own; what a job throws is rethrown
// by Run once all are done (the lowest-numbered job's, so the answer does not hang on timing).

#include <cstddef>
#include <functional>

namespace wl {

class ParallelWork {
public:
    /// Runs job(0) ... job(count - 1).
    static void Run(size_t count, const std::function<void(size_t)>& job);
    /// Threads besides the caller's at most (start-up work: a few files, not a pool).
    static constexpr size_t kMaxHelpers = 3;
};

}  // namespace wl
