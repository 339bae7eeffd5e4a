/*
 * Each pulse is counted by kind and then passed to the listeners in the order they were added;
 * while switched off, pulses are dropped before both steps, so they are neither counted nor
 * reported later.
 */
#include "platform/services/SimulatedHaptics.h"

#include <algorithm>

namespace wl {

void SimulatedHaptics::Pulse(HapticPulse pulse) {
    if (!enabled_) return;
    ++counts_[static_cast<size_t>(pulse)];
    // A copy, so a listener may remove itself.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        if (listener) listener(pulse);
    }
}

Haptics::ListenerId SimulatedHaptics::AddListener(Listener listener) {
    const ListenerId id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void SimulatedHaptics::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace wl
