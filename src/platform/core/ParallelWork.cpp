/*
 * Hands out job numbers from one atomic counter, which the caller and its helper threads draw from
 * until it reaches count, so a thread with short jobs simply takes more of them. A throwing job
 * does not stop the others. Its exception is kept under a lock and rethrown after the joins.
 */
#include "platform/core/ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#ifndef __EMSCRIPTEN__
#include <thread>
#include <vector>
#endif

namespace wl {

void ParallelWork::Run(size_t count, const std::function<void(size_t)>& job) {
    std::atomic<size_t> next{0};
    std::mutex faultLock;
    std::exception_ptr fault;
    size_t faultJob = count;
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;) {
            try {
                job(i);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(faultLock);
                if (i < faultJob) {
                    faultJob = i;
                    fault = std::current_exception();
                }
            }
        }
    };
#ifndef __EMSCRIPTEN__
    const size_t cores = std::max<size_t>(std::thread::hardware_concurrency(), 1);
    // The caller takes a share, so 3 jobs on 8 cores start min(2, 7, 3) = 2 helpers. The test for
    // zero keeps count - 1 from wrapping.
    const size_t helpers = std::min({count > 0 ? count - 1 : 0, cores - 1, kMaxHelpers});
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    try {
        while (threads.size() < helpers) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: the ones started and the caller do all the jobs between them.
    }
    work();
    // The helpers use this function's locals by reference, so they must end before it returns or
    // throws.
    for (std::thread& thread : threads) thread.join();
#else
    work();
#endif
    if (fault) std::rethrow_exception(fault);
}

}  // namespace wl
