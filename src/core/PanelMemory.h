#pragma once
// PanelMemory: what the upgrade panels remember between their canvases, for as long as the app
// runs (never stored): the free buttons' cooldowns, one per panel class and item, and the tab
// the upgrades canvas showed last. PrefsCtrl ticks the cooldowns every frame, in the order of
// PanelTimer, with no lower bound: a panel treats a value at or below zero as expired.

#include <array>
#include <cstddef>

namespace wl {

enum class PanelTimer {
    ForkLiftSpeed,
    ForkLiftCapacity,
    MachineCapacity,
    MachineSpeed,
    MachineEarnings,
    WorkersCapacity,
    WorkersSpeed,
    CrusherItem1,
    CrusherItem2,
    CrusherItem3,
    BigForkLiftItem1,
    BigForkLiftItem2,
    ShatterItem1,
    ShatterItem2,
    SmasherItem1,
    SmasherItem2,
};

class PanelMemory {
public:
    static constexpr size_t kTimers = 16;

    PanelMemory() {
        // The smasher panel's cooldowns start just below zero: its free buttons show below 0.
        timer(PanelTimer::SmasherItem1) = -1.0f;
        timer(PanelTimer::SmasherItem2) = -1.0f;
    }

    float& timer(PanelTimer which) { return timers_[static_cast<size_t>(which)]; }
    float timer(PanelTimer which) const { return timers_[static_cast<size_t>(which)]; }
    /// Counts every cooldown down by `dt`.
    void Tick(float dt) {
        for (float& value : timers_) value -= dt;
    }

    /// The upgrades canvas's tab shown last (UICanvasUpgrade's lastOption).
    int lastOption = 0;

private:
    std::array<float, kTimers> timers_{};
};

}  // namespace wl
