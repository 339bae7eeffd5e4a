#include "app/PlayTally.h"

#include "bonus/BonusGameController.h"
#include "core/GameController.h"
#include "junk/MachineDestroyer.h"
#include "junk/MachineIman.h"
#include "junk/MachineSmasher.h"
#include "junk/WorkerForklift.h"
#include "platform/core/HeapUsage.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace wl {
namespace {

// Every stored upgrade level a step can raise (the magnet machine's capacity is held complete by
// the machine itself, so it is no purchase).
constexpr std::array<const char*, 15> kUpgradeKeys{
    "forkLiftCapacity",      "forkLiftSpeed",          "bigforkLiftCapacity",   "bigforkLiftSpeed",
    "shredTruckFuel",        "shredTruckGrind",        "shredTruckEarnings",    "machineImanSpeed",
    "machineImanEarnings",   "machineSmasherSpeed",    "machineSmasherEarnings", "machineDestroyerSpeed",
    "machineDestroyerEarnings", "levelWorkersCapacity", "levelWorkersSpeed"};

int64_t Finished(const GameController& controller) {
    // The machines' display cars count themselves as destroyed when they are finished. The counters
    // come from the save record, so any of them may be near the integer limits: sum wide.
    const auto& destroyed = controller.saveData.destroyedColors;
    return std::accumulate(destroyed.begin(), destroyed.end(), int64_t{0});
}

// Vehicles waiting in or going through the three machines.
int Queued() {
    const MachineIman* magnet = MachineIman::Instance.Get();
    const MachineSmasher* smasher = MachineSmasher::Instance.Get();
    const MachineDestroyer* destroyer = MachineDestroyer::Instance.Get();
    return (magnet ? magnet->cantVehicles : 0) + (smasher ? smasher->cantVehicles : 0) +
           (destroyer ? destroyer->cantVehicles : 0);
}

// What the scene's worker trucks have handed over (they live until the scene ends).
int WorkersUnloaded(const std::vector<WorkerForklift*>& trucks) {
    int unloaded = 0;
    for (const WorkerForklift* truck : trucks) unloaded += truck->vehiclesUnloaded;
    return unloaded;
}

}  // namespace

void PlayTally::OnEndOfFrame(World& world) {
    // The stored levels can only have risen if the store changed since they were last read.
    const uint64_t changes = world.preferences().changeCount();
    if (!upgradeLevels_ || changes != prefsChangesSeen_) {
        std::array<int, kUpgradeKeys.size()> levels{};
        for (size_t i = 0; i < kUpgradeKeys.size(); ++i) levels[i] = world.preferences().GetInt(kUpgradeKeys[i], 0);
        if (upgradeLevels_) {
            for (size_t i = 0; i < levels.size(); ++i) upgradesBought_ += std::max(0, levels[i] - (*upgradeLevels_)[i]);
        }
        upgradeLevels_ = levels;
        prefsChangesSeen_ = changes;
    }

    BonusGameController* bonus = BonusGameController::Instance.Get();
    if (bonus && bonus->isCompleted && countedBonus_ != bonus) {
        countedBonus_ = bonus;
        ++bonusPlayed_;
    }

    GameController* controller = GameController::Instance.Get();
    if (!controller) return;
    const int queue = Queued();
    if (trucksOf_ != &world || trucksFor_ != world.structureVersion()) {
        trucks_ = world.FindObjectsOfType<WorkerForklift>();
        trucksOf_ = &world;
        trucksFor_ = world.structureVersion();
    }
    const int workersUnloaded = WorkersUnloaded(trucks_);
    if (watchedController_ != controller) {
        // A new scene: its machines start empty and its colour counters come from the save record.
        watchedController_ = controller;
        watchedLevel_ = controller->level;
        machineQueue_ = queue;
        finishedSeen_ = Finished(*controller);
        workersUnloadedSeen_ = workersUnloaded;
        if (!controller->isBonusGame && controller->level > heapSampledLevel_) {
            heapSampledLevel_ = controller->level;
            heapAtLevelStart_.push_back(HeapUsage::LiveBytes());
        }
    }
    const int64_t finished = Finished(*controller);
    const int64_t arrived = int64_t{queue} - machineQueue_ + (finished - finishedSeen_);
    if (arrived > 0) {
        vehiclesDelivered_ = static_cast<int>(std::min<int64_t>(vehiclesDelivered_ + arrived, std::numeric_limits<int>::max()));
    }
    machineQueue_ = queue;
    finishedSeen_ = finished;
    deliveredByWorkers_ += std::max(0, workersUnloaded - workersUnloadedSeen_);
    workersUnloadedSeen_ = workersUnloaded;

    if (controller->isGameOver && controller->totalVehicles > 0 && controller->level != watchedLevel_ &&
        countedController_ != controller) {
        countedController_ = controller;
        ++levelsCompleted_;
    }
}

}  // namespace wl
