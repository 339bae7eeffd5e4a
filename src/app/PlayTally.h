#pragma once
// PlayTally: what a run achieved, for the report: the levels whose lot was cleared and the junk
// vehicles delivered to the machines. It watches the game from the end of every frame:
//   - a level counts as completed when its game controller finds a lot of one vehicle or more
//     clear (game over); a scene whose lot is empty ends at once and proves nothing;
//   - a vehicle counts as delivered when a machine receives it: what a machine's queue grew by,
//     plus the vehicles it finished in the same frame;
//   - an upgrade counts when a stored upgrade level rises (a step bought, or granted for a video).
// The lot figures (lotTotal, lotLeft) are the live controller's own counts at the end.

#include "platform/core/Ref.h"
#include "platform/core/WorldModule.h"

#include <array>
#include <cstdint>
#include <optional>

namespace wl {

class GameController;

class PlayTally : public WorldModule {
public:
    int levelsCompleted() const { return levelsCompleted_; }
    int vehiclesDelivered() const { return vehiclesDelivered_; }
    int upgradesBought() const { return upgradesBought_; }

    void OnEndOfFrame(World& world) override;

private:
    Ref<GameController> countedController_;  // the controller whose game over is counted
    Ref<GameController> watchedController_;
    int machineQueue_ = 0;
    int64_t finishedSeen_ = 0;
    int levelsCompleted_ = 0;
    int vehiclesDelivered_ = 0;
    std::optional<std::array<int, 15>> upgradeLevels_;  // the stored upgrade levels last seen
    int upgradesBought_ = 0;
};

}  // namespace wl
