#pragma once
// LevelTasks: the running level's tasks for the HUD (it fills GameServices::tasks while the game
// controller has a task list), and the one place that says how far a task has come.
//
// Scene-given: sits beside the GameController, whose levelTasks it reads.

#include "core/LevelTaskBoard.h"
#include "platform/core/Component.h"

#include <string>

namespace wl {

class GameController;
struct SOTaskItem;

class LevelTasks : public Component, public LevelTaskBoard {
public:
    /// How far `task` has come, uncapped (1 or more: complete), from the controller's counters now.
    static float Measure(const SOTaskItem& task, const GameController& controller);
    /// The preferences key of task `index` at `level`: "Lv{level}Task{index}".
    static std::string SaveKey(int level, int index);

    std::vector<float> Progress() const override;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace wl
