#pragma once
// CallbackQueue: results of outside services, held until the main thread runs them during a frame.
// Post may be called from any thread (a real advert library answers on its own threads); Deliver
// runs on the main thread, inside World::Tick, every callback whose time has come, in order of due
// time and then of posting. A callback never runs inside the call that asked for it.

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace wl {

class CallbackQueue {
public:
    /// Runs `callback` in the first delivery at or after game time `due`.
    void Post(double due, std::function<void()> callback);
    /// Runs everything due by `now`; callbacks posted meanwhile for `now` or earlier run too.
    void Deliver(double now);
    bool empty() const;
    void Clear();

private:
    struct Entry {
        double due;
        uint64_t order;
        std::function<void()> callback;
    };

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    uint64_t nextOrder_ = 0;
};

}  // namespace wl
