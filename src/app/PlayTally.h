#pragma once
// PlayTally: what a run achieved, for the report: the levels whose lot was cleared and the junk
// vehicles delivered to the machines. It watches the game from the end of every frame:
//   - a level counts as completed when its lot of one vehicle or more was cleared and the player
//     moved on from it (the game controller's game over, then its level number rising: the map's
//     travel); a scene whose lot is empty ends at once and proves nothing;
//   - a vehicle counts as delivered when a machine receives it: what a machine's queue grew by,
//     plus the vehicles it finished in the same frame;
//   - an upgrade counts when a stored upgrade level rises (a step bought, or granted for a video);
//   - the workers' share of the deliveries is what their trucks handed to the smasher (all three
//     machines count), and a bonus level counts as played when its completion screen opens;
//   - the live heap is sampled when each new level's scene begins (after the scene before it is
//     gone), so a long run shows whether anything piles up from level to level.
// The lot figures (lotTotal, lotLeft) are the live controller's own counts at the end.

#include "platform/core/Ref.h"
#include "platform/core/WorldModule.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wl {

class BonusGameController;
class GameController;
class WorkerForklift;

class PlayTally : public WorldModule {
public:
    int levelsCompleted() const { return levelsCompleted_; }
    int vehiclesDelivered() const { return vehiclesDelivered_; }
    int upgradesBought() const { return upgradesBought_; }
    int deliveredByWorkers() const { return deliveredByWorkers_; }
    int bonusPlayed() const { return bonusPlayed_; }
    /// HeapUsage::LiveBytes() at the first frame of each level reached, in order.
    const std::vector<int64_t>& heapAtLevelStart() const { return heapAtLevelStart_; }

    void OnEndOfFrame(World& world) override;

private:
    Ref<GameController> countedController_;  // the controller whose game over is counted
    Ref<GameController> watchedController_;
    int watchedLevel_ = 0;  // the watched controller's level number when its scene began
    int machineQueue_ = 0;
    int64_t finishedSeen_ = 0;
    int levelsCompleted_ = 0;
    int vehiclesDelivered_ = 0;
    std::optional<std::array<int, 15>> upgradeLevels_;  // the stored upgrade levels last seen
    uint64_t prefsChangesSeen_ = 0;                     // the store's change count when they were read
    int upgradesBought_ = 0;
    int workersUnloadedSeen_ = 0;
    int deliveredByWorkers_ = 0;
    Ref<BonusGameController> countedBonus_;
    int bonusPlayed_ = 0;
    int heapSampledLevel_ = 0;  // the highest level whose start was sampled
    std::vector<int64_t> heapAtLevelStart_;
    // The scene's worker trucks as of the world's structure version `trucksFor_` (which trucks
    // are live changes only with the structure; their counts are read every frame).
    std::vector<WorkerForklift*> trucks_;
    const World* trucksOf_ = nullptr;
    uint64_t trucksFor_ = 0;
};

}  // namespace wl
