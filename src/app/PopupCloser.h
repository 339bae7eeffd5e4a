#pragma once
// PopupCloser: the autopilot's answer to a popup over the level (a milestone gift, the
// double-money offer, an announcement): once its plain button shows it taps it, as a player in
// a hurry would, through the input path a finger uses.

#include "app/FoundOfType.h"

namespace wl {

class ScriptedInput;
class UIBonus;
class UIDoubleMoneyNotif;
class UIPopup;
class UIPopupCash;
class World;

class PopupCloser {
public:
    /// One frame; true while a popup is open (the autopilot then drives nothing).
    bool Close(World& world, ScriptedInput& script, float dt);

private:
    float waitFor_ = 0;
    // The popups it looks for every frame.
    FoundOfType<UIBonus> bonus_;
    FoundOfType<UIPopupCash> cash_;
    FoundOfType<UIDoubleMoneyNotif> doubleMoney_;
    FoundOfType<UIPopup> popup_;
};

}  // namespace wl
