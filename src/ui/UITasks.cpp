/*
 * Builds the list of task rows once, in Start, and closes on a background tap. Each task is copied
 * into a freshly instantiated row, which from then on tracks and pays it alone; this panel only
 * places the rows and holds the modal state.
 */
#include "ui/UITasks.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "ui/UITaskItems.h"

namespace wl {

void UITasks::Start() {
    GameServices::Of(world()).ShowModal(*this);
    const GameController* controller = GameController::Instance.Get();
    if (controller) levelTasks = controller->levelTasks;
    // Opened in a scene without a list (the HUD hides its button there): an empty panel.
    if (!levelTasks) return;
    GameObject* parent = windows.Get();
    WL_ASSERT(parent, "UITasks: the template gave no 'windows' container");
    if (!parent) return;
    for (size_t i = 0; i < levelTasks->taskItems.size(); ++i) {
        GameObject* row = world().Instantiate(rowTemplate, parent->transform());
        UITaskItems* item = row ? row->GetComponent<UITaskItems>() : nullptr;
        WL_ASSERT(item, "UITasks: the row template carries no UITaskItems");
        if (!item) return;
        // Offsets count down from the top: with a spacing of 120, rows 0, 1 and 2 sit at 0, -120
        // and -240.
        if (RectTransform* rect = row->GetComponent<RectTransform>())
            rect->SetAnchoredPosition({rect->anchoredPosition().x, -rowSpacing * static_cast<float>(i)});
        item->taskItem = levelTasks->taskItems[i];
        item->taskID = static_cast<int>(i);
        // Init reads taskItem and taskID, the latter for the save key, so both are set first; list
        // order therefore decides which stored status a task gets.
        item->Init();
    }
}

void UITasks::TapBackground() {
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    world().Destroy(gameObject());
}

void UITasks::OnDestroy() { GameServices::Of(world()).HideModal(*this); }

}  // namespace wl
