#pragma once
// SimulatedHaptics: a vibration motor that only counts and tells its listeners. On at the start.

#include "platform/services/Haptics.h"

#include <array>
#include <utility>
#include <vector>

namespace wl {

class SimulatedHaptics : public Haptics {
public:
    void Pulse(HapticPulse pulse) override;
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool enabled() const override { return enabled_; }
    int pulseCount(HapticPulse pulse) const override { return counts_[static_cast<size_t>(pulse)]; }
    ListenerId AddListener(Listener listener) override;
    void RemoveListener(ListenerId id) override;

private:
    bool enabled_ = true;
    std::array<int, 2> counts_{};
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextListener_ = 1;
};

}  // namespace wl
