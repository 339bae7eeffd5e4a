#pragma once
// UITaskItems: one row of the tasks panel. Init (called by the panel once taskItem and taskID are
// set) fills the texts, reads the stored status and lights the claim button of a task that the
// counters show complete (stored only when it is claimed). Every frame the bar follows the
// progress; the first time it reaches the goal the row stores "complete" and tells the bus.
// TapClaim pays the reward once: the status goes to claimed (-1) before the cash is added.
//
// Status under LevelTasks::SaveKey: 0 open, 1 complete, -1 claimed (final).
// Scene-given: txDescription, txPrize, progressBar, btClaim, iconClaimed, buttonOn, buttonOff.

#include "core/SOTaskItem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <string>

namespace wl {

class GameObject;
class Image;
class Label;

class UITaskItems : public Component {
public:
    static constexpr glm::vec4 kDoneTint{0, 1, 0, 1};
    static constexpr glm::vec4 kOpenTint{1, 1, 1, 1};

    Ref<Label> txDescription;
    Ref<Label> txPrize;
    Ref<Image> progressBar;
    Ref<GameObject> btClaim;
    Ref<GameObject> iconClaimed;
    std::string buttonOn;
    std::string buttonOff;
    SOTaskItem taskItem;
    int taskID = 0;
    int taskStatus = 0;
    std::string taskSaveID;

    void Init();
    void TapClaim();

    void Start() override;
    void Update() override;

private:
    void ShowState();
    float Progress() const;
};

}  // namespace wl
