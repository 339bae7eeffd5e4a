#include "app/PopupCloser.h"

#include "bonus/UIBonus.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIDoubleMoneyNotif.h"
#include "ui/UIPopup.h"
#include "ui/UIPopupCash.h"

namespace wl {
namespace {

constexpr int kTapFinger = 10;
constexpr float kRead = 1.0f;  // seconds a player looks at a popup before tapping

GameObject* ButtonNamed(GameObject& root, std::string_view name) {
    if (root.name == name) return &root;
    for (int i = 0; i < root.transform().childCount(); ++i) {
        if (GameObject* found = ButtonNamed(root.transform().GetChild(i)->gameObject(), name)) return found;
    }
    return nullptr;
}

}  // namespace

bool PopupCloser::Close(World& world, ScriptedInput& script, float dt) {
    // The bonus panel lies over every popup and its veil takes their taps: the autopilot answers
    // the panel first (takes the bonus or closes it), and a popup beneath it waits.
    if (const UIBonus* bonus = bonus_.Find(world); bonus && !bonus->gameObject().isBeingDestroyed()) {
        waitFor_ = kRead;
        return false;
    }
    GameObject* button = nullptr;
    if (const UIPopupCash* cash = cash_.Find(world)) {
        button = cash->btCollect.Get();
    } else if (const UIDoubleMoneyNotif* offer = doubleMoney_.Find(world)) {
        button = offer->bt2X.Get();
    } else if (UIPopup* popup = popup_.Find(world)) {
        button = ButtonNamed(popup->gameObject(), "BtAwesome");
    }
    // A popup whose button is not (or no longer) shown asks nothing of the player: the double
    // money's running notice stays up while its time runs, and play goes on under it.
    if (!button || !button->activeInHierarchy()) {
        waitFor_ = kRead;
        return false;
    }
    if ((waitFor_ -= dt) > 0 || !script.idle()) return true;
    Canvas::ForceUpdateCanvases(world);
    script.Tap(kTapFinger, RectTransform::Of(*button).screenRect().center());
    waitFor_ = kRead;
    return true;
}

}  // namespace wl
