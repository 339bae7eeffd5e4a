#pragma once
// UIGameUI: the root of the HUD a level scene shows ("UI/GameUI"): the settings button, and the
// tasks button with its mark. The mark is refreshed every 2 s, and 3 s after a task's status
// changes: lit while a task can be claimed, off while none can, and with every task claimed the
// button takes tasksColorCompleted and shows no mark. A level without a task list has no button.
//
// Scene-given: btTasks, tasksCheck, tasksBg, tasksColorCompleted.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace wl {

class GameObject;
class Image;

class UIGameUI : public Component {
public:
    /// What the HUD reads of a level's task list: each task's progress (1 or more: complete), in
    /// list order; nothing for a level without a list.
    using TaskList = std::function<std::optional<std::vector<float>>()>;
    /// The mark's three states.
    enum class TasksState { NoneClaimable = 0, Claimable = 1, AllClaimed = 2 };

    static constexpr float kCheckEvery = 2.0f;
    static constexpr float kCheckAfterChange = 3.0f;

    Ref<GameObject> btTasks;
    Ref<GameObject> tasksCheck;
    Ref<Image> tasksBg;
    glm::vec4 tasksColorCompleted{0.3f, 0.75f, 0.35f, 1.0f};
    /// The level's tasks; at start taken from the scene's GameServices::tasks when it has them.
    TaskList levelTasks;
    /// The stored status of each task: 0 open, 1 complete, -1 claimed.
    std::vector<int> listTasksStatus;
    float timerCheckProgress = kCheckAfterChange;

    /// The settings button.
    void TapConfig();
    /// The tasks button.
    void TapTasks();
    /// Handler of ActionTaskStatusChanged: the stored statuses again, and a check 3 s later.
    void ForceCheck();
    /// The mark's state for these statuses and progress measures.
    static TasksState Evaluate(const std::vector<int>& statuses, const std::vector<float>& progress);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int StoredStatus(int task) const;
    void ShowState(TasksState state);
    void UseMainCamera();
    void PlayTap();
    void MediumPulse();
    bool subscribed_ = false;
};

}  // namespace wl
