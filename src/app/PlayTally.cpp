#include "app/PlayTally.h"

#include "core/GameController.h"
#include "junk/MachineIman.h"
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

}  // namespace

void PlayTally::OnEndOfFrame(World& world) {
    std::array<int, kUpgradeKeys.size()> levels{};
    for (size_t i = 0; i < kUpgradeKeys.size(); ++i) levels[i] = world.preferences().GetInt(kUpgradeKeys[i], 0);
    if (upgradeLevels_) {
        for (size_t i = 0; i < levels.size(); ++i) upgradesBought_ += std::max(0, levels[i] - (*upgradeLevels_)[i]);
    }
    upgradeLevels_ = levels;

    GameController* controller = GameController::Instance.Get();
    if (!controller) return;
    const MachineIman* machine = MachineIman::Instance.Get();
    const int queue = machine ? machine->cantVehicles : 0;
    if (watchedController_ != controller) {
        // A new scene: its machines start empty and its colour counters come from the save record.
        watchedController_ = controller;
        machineQueue_ = queue;
        finishedSeen_ = Finished(*controller);
    }
    const int64_t finished = Finished(*controller);
    const int64_t arrived = int64_t{queue} - machineQueue_ + (finished - finishedSeen_);
    if (arrived > 0) {
        vehiclesDelivered_ = static_cast<int>(std::min<int64_t>(vehiclesDelivered_ + arrived, std::numeric_limits<int>::max()));
    }
    machineQueue_ = queue;
    finishedSeen_ = finished;

    if (controller->isGameOver && controller->totalVehicles > 0 && countedController_ != controller) {
        countedController_ = controller;
        ++levelsCompleted_;
    }
}

}  // namespace wl
