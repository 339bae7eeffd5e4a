#pragma once
// SOLevelTasks: a level's task list, in display order (GameController::levelTasks; a level
// without a list has none).

#include "core/SOTaskItem.h"

#include <vector>

namespace wl {

struct SOLevelTasks {
    std::vector<SOTaskItem> taskItems;
};

}  // namespace wl
