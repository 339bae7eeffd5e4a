#include "platform/services/CallbackQueue.h"

#include <algorithm>

namespace wl {

void CallbackQueue::Post(double due, std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    entries_.push_back({due, nextOrder_++, std::move(callback)});
}

void CallbackQueue::Deliver(double now) {
    // A callback may post more work (a retry, a chained step): take one due entry at a time, with
    // the lock released while it runs.
    for (int guard = 0; guard < 10000; ++guard) {
        std::function<void()> callback;
        {
            std::lock_guard lock(mutex_);
            auto next = entries_.end();
            for (auto it = entries_.begin(); it != entries_.end(); ++it) {
                if (it->due > now + 1e-9) continue;
                if (next == entries_.end() || it->due < next->due || (it->due == next->due && it->order < next->order)) next = it;
            }
            if (next == entries_.end()) return;
            callback = std::move(next->callback);
            entries_.erase(next);
        }
        callback();
    }
}

bool CallbackQueue::empty() const {
    std::lock_guard lock(mutex_);
    return entries_.empty();
}

void CallbackQueue::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace wl
