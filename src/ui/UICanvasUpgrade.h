#pragma once
// UICanvasUpgrade: the canvas of the upgrades pad, spawned by the game controller when the player
// steps on it. Four tabs, one upgrade panel each: forklift (0), crusher truck (1), crusher
// machine (2), worker forklift (3). It opens on the tab shown last (`lastOption`, kept while the
// app runs); a tab panel runs its own start the first time it is shown and then stays subscribed
// to its events, even while hidden, until the canvas goes.
//
// Start: the container slides up to anchored height -30 (0.4 s, out-back) with the show sound;
// subscribes to ActionTriggerMachinesUpgradesExit; shows the tab of `lastOption`.
// Closing: on ActionTriggerMachinesUpgradesExit(Upgrades) the container slides down to -700
// (0.3 s, in-back), then the hide sound, an interstitial and the canvas is destroyed. TapClose
// does the same with a tap sound and a 0.4 s slide, and raises
// ActionTriggerMachinesUpgradesExit(Upgrades) before the interstitial, as if the player had left
// the pad. A canvas closes once: events that arrive while it slides out change nothing.

#include "core/EventsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace wl {

class GameObject;
class Image;
class Label;
class RectTransform;

class UICanvasUpgrade : public Component {
public:
    /// The tab shown last (0 to 3), for the next opening (kept in GameServices::panels, so it
    /// outlives the canvas and the scene).
    int& lastOption() const;

    Ref<RectTransform> container;
    Ref<GameObject> UpgradeForkLift, UpgradeCrusher, UpgradeCrusherMachine, UpgradeWorkers;
    std::string buttonActive, buttonInactive;
    Ref<Image> btForkLift, btCrusher, btCrusherMachine, btWorkers;
    Ref<Label> textTitle;

    // Tab handlers.
    void TapForkLift() { TapTab(0); }
    void TapShrederer() { TapTab(1); }
    void TapShredererMachine() { TapTab(2); }
    void TapWorkerForklift() { TapTab(3); }
    void TapClose();

    bool isClosing() const { return state_ == State::Closing; }

    void OnTriggerMachinesUpgradesExit(EventsManager::TriggerMachineType type);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class State { Open, Closing };

    void TapTab(int option);
    /// Hides every tab, then shows `option` with its title (at opening or after a tap).
    void ShowTab(int option, bool opening);
    /// Slides out; then the hide sound, the exit event if `raiseExit`, an interstitial, gone.
    void Close(float seconds, bool raiseExit);

    State state_ = State::Open;
    bool subscribed_ = false;
};

}  // namespace wl
