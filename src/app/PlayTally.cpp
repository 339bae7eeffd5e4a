#include "app/PlayTally.h"

#include "core/GameController.h"
#include "junk/MachineIman.h"
#include "platform/core/World.h"

#include <numeric>

namespace wl {
namespace {

int Finished(const GameController& controller) {
    // The machines' display cars count themselves as destroyed when they are finished.
    const auto& destroyed = controller.saveData.destroyedColors;
    return std::accumulate(destroyed.begin(), destroyed.end(), 0);
}

}  // namespace

void PlayTally::OnEndOfFrame(World& /*world*/) {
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
    const int finished = Finished(*controller);
    const int arrived = queue - machineQueue_ + (finished - finishedSeen_);
    if (arrived > 0) vehiclesDelivered_ += arrived;
    machineQueue_ = queue;
    finishedSeen_ = finished;

    if (controller->isGameOver && countedController_ != controller) {
        countedController_ = controller;
        ++levelsCompleted_;
    }
}

}  // namespace wl
