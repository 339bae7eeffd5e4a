#pragma once
// UITasks: the tasks panel ("UI/TasksUI", opened by the HUD's tasks button). At start it spawns
// one row (rowTemplate, a template carrying UITaskItems) per task of the game controller's list
// inside `windows`, in order, and shows itself as a modal panel. A tap outside the rows closes it.
//
// Scene-given: windows, rowTemplate.

#include "core/SOLevelTasks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>

namespace wl {

class GameObject;

class UITasks : public Component {
public:
    Ref<GameObject> windows;
    std::string rowTemplate;
    /// Canvas units from one row's top to the next one's.
    float rowSpacing = 0;
    std::optional<SOLevelTasks> levelTasks;

    void TapBackground();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace wl
