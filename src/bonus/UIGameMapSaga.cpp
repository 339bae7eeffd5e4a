/*
 * Shows one map node in the state its level has reached. Awake hides all four markers, and Start,
 * which needs levelID set by then, turns on those that fit the stored "lastScene".
 */
#include "bonus/UIGameMapSaga.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

namespace wl {
namespace {

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

void UIGameMapSaga::Awake() {
    for (const Ref<GameObject>* part : {&lvlBubble, &btPlay, &current, &clear}) Show(*part, false);
}

void UIGameMapSaga::Start() {
    const int scenes = static_cast<int>(GameController::levelNames.size());
    // The remainder wraps the label: with 10 scenes, node 9 reads "Lv 10" and node 10 reads "Lv
    // 1".
    if (Label* label = txLevel.Get()) label->SetText(fmt::format("Lv {0}", levelID % scenes + 1));
    currentLevel = world().preferences().GetInt("lastScene", 0);
    const int last = currentLevel;
    // With a stored 3, nodes 0 to 2 are clear, 3 is current, 4 can be played, and from 5 on the
    // picture is dimmed with no bubble.
    if (levelID == last) {
        Show(lvlBubble, true);
        Show(current, true);
    } else if (levelID < last) {
        Show(lvlBubble, true);
        Show(clear, true);
    } else if (levelID == last + 1) {
        Show(lvlBubble, true);
        Show(btPlay, true);
    } else if (Image* picture = imgDiorama.Get()) {
        picture->color = kDimmed;
    }
}

void UIGameMapSaga::TapTravel() {
    if (travelled_) return;
    GameController* controller = GameController::Instance.Get();
    if (!controller) return;
    // Set after the controller check, so a tap that finds no controller can be repeated.
    travelled_ = true;
    GameServices::Of(world()).PlaySound(SoundEffect::Upgrade);
    controller->NextLevel();
}

}  // namespace wl
