#pragma once
// StuckWatch: ends an autopilot run that has stopped getting anywhere. A lot that cannot be
// finished (a scene without a way to the next level, a machine that never takes) would otherwise
// keep the run going for ever, so when nothing has been delivered, bought or completed (a level
// or a bonus level) for `limitSeconds` of game time the watch raises its flag and logs one
// error; the runner then stops with "exit":"stuck". It reads the PlayTally's counts, so register
// it after the tally.

#include "platform/core/WorldModule.h"

namespace wl {

class PlayTally;

class StuckWatch : public WorldModule {
public:
    static constexpr double kDefaultLimitSeconds = 300;

    explicit StuckWatch(const PlayTally& tally, double limitSeconds = kDefaultLimitSeconds)
        : tally_(tally), limitSeconds_(limitSeconds) {}

    /// True once the limit has passed without progress (it stays true).
    bool stuck() const { return stuck_; }

    void OnEndOfFrame(World& world) override;

private:
    const PlayTally& tally_;
    double limitSeconds_;
    int progressSeen_ = -1;     // deliveries + purchases + levels + bonus levels at the last change
    double progressTime_ = 0;   // game time of that change
    bool stuck_ = false;
};

}  // namespace wl
