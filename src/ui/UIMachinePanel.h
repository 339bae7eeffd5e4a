#pragma once
// UIMachinePanel: what the two machine canvases share (UIMachineCrusher for the smasher,
// UIMachineShatter for the destroyer): the machine's speed and earnings, each with a buy button,
// pips and a free (rewarded video) button. Buy items are numbered 2 (speed) and 3 (earnings),
// free items 1 (speed) and 2 (earnings).
//
// Start: the show sound; subscribes to ActionCashChanged, ActionTriggerMachinesUpgradesExit and
// ActionRewardedEnded; the container slides up to anchored height 0 (0.4 s, out-back); the bars
// are drawn; the items show, or `containerMessage` instead while the machine is locked; both buy
// buttons start inactive; refresh.
// Every frame: the container is kept active, the status label shows pay and bonus, and each free
// button shows while its cooldown is over and a rewarded video is ready.
// Closing, on an exit event of any type or TapClose: the container slides down to -700 (0.4 s,
// in-back), then the hide sound and the canvas is destroyed. No advert, no event.
// A free step's request is used up by the end of its video (see UIUpgradePanel.h).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "core/EventsManager.h"

#include <string>
#include <string_view>

namespace wl {

class GameObject;
class Image;
class Label;
class RectTransform;

class UIMachinePanel : public Component {
public:
    Ref<RectTransform> container;
    std::string buttonActive, buttonInactive, barActive, barInactive;
    Ref<GameObject> containerUpgrades;
    Ref<GameObject> containerMessage;
    Ref<GameObject> barItem2, barItem3;
    Ref<Label> textItem2, textItem3;
    Ref<Image> btBuyItem2, btBuyItem3;
    Ref<Image> btFreeItem1, btFreeItem2;
    Ref<Label> btPriceItem2, btPriceItem3;
    Ref<Label> textStatus;
    /// The free item asked for and not yet answered (1 speed, 2 earnings; 0: none).
    int freeItemPicked = 0;

    void TapBuyItem2() { TapBuy(2); }
    void TapBuyItem3() { TapBuy(3); }
    void TapFreeItem1() { TapFree(1); }
    void TapFreeItem2() { TapFree(2); }
    void TapClose();

    void UpdatePrice();
    void UpdateBuyButtons();
    bool isUnlocked() const { return unlocked_; }
    bool isClosing() const { return closing_; }

    // Bus handlers.
    void OnCashChanged() { UpdateBuyButtons(); }
    void OnRewardedEnded(bool isRewarded);
    void OnTriggerMachinesUpgradesExit(EventsManager::TriggerMachineType type);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // The machine, by buy item (2 speed, 3 earnings).
    /// The machine exists in the scene.
    virtual bool SubjectPresent() const = 0;
    /// Its own unlock test (the smasher has none).
    virtual bool SubjectUnlocked() const { return true; }
    virtual int GetPrice(int buyItem) const = 0;
    virtual std::string GetText(int buyItem) const = 0;
    virtual int GetLevel(int buyItem) const = 0;
    virtual void Upgrade(int buyItem, bool isFree) = 0;
    virtual int GetEarnings() const = 0;
    virtual int GetBonusEarnings() const = 0;
    /// A free item's cooldown (a static of the member class, ticked by PrefsCtrl).
    virtual float& Timer(int freeItem) = 0;
    /// Whether a cooldown value lets the free button show (the smasher's: below 0).
    virtual bool CooldownOver(float timer) const { return timer <= 0; }
    virtual std::string_view Placement(int freeItem) const = 0;
    /// Whether the buttons' update also parks a complete item's cooldown (the destroyer's does).
    virtual bool ParksCooldownInButtons() const { return false; }
    virtual void RegisterTimers() = 0;

private:
    bool Live() const { return present_ && SubjectPresent(); }
    void TapBuy(int buyItem);
    void TapFree(int freeItem);
    void Close();
    void DrawBars();
    void Subscribe(bool on);

    bool present_ = false;
    bool unlocked_ = false;
    bool subscribed_ = false;
    bool closing_ = false;
};

}  // namespace wl
