#include "core/LevelTasks.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/core/World.h"

#include <fmt/format.h>

namespace wl {

float LevelTasks::Measure(const SOTaskItem& task, const GameController& controller) {
    // A goal of 0 or less would divide by nothing; such a task can never be measured.
    if (task.goalTargetValue <= 0) return 0.0f;
    const float goal = static_cast<float>(task.goalTargetValue);
    switch (task.idTarget) {
        case -1: {
            if (controller.totalVehicles <= 0) return 0.0f;
            const float delivered = static_cast<float>(controller.totalVehicles - controller.cantVehicles);
            return delivered / static_cast<float>(controller.totalVehicles) / (goal / 100.0f);
        }
        case 0: return static_cast<float>(controller.GetPickedColor(task.colorVehicle)) / goal;
        case 1: return static_cast<float>(controller.GetDestroyedColor(task.colorVehicle)) / goal;
        case 2: return static_cast<float>(controller.hiredShreddingMachine) / goal;
        case 3: return static_cast<float>(controller.hiredWorkers) / goal;
        default: return 0.0f;
    }
}

std::string LevelTasks::SaveKey(int level, int index) { return fmt::format("Lv{0}Task{1}", level, index); }

std::vector<float> LevelTasks::Progress() const {
    std::vector<float> progress;
    const GameController* controller = GameController::Instance.Get();
    if (!controller || !controller->levelTasks) return progress;
    for (const SOTaskItem& task : controller->levelTasks->taskItems) progress.push_back(Measure(task, *controller));
    return progress;
}

void LevelTasks::Awake() {
    // The scene gives the controller beside it its list before anything wakes; a level without
    // one offers no board, so the HUD hides its tasks button.
    const GameController* controller = GetComponent<GameController>();
    if (controller && controller->levelTasks && !controller->levelTasks->taskItems.empty())
        GameServices::Of(world()).tasks.Set(*this, *this);
}

void LevelTasks::OnDestroy() { GameServices::Of(world()).tasks.Clear(*this); }

}  // namespace wl
