#pragma once
// UIUpgradePanel: what the upgrade panels of the upgrades canvas share (UIUpgradeForkLift,
// UIUpgradeBigForkLift, UIUpgradeCrusher, UIUpgradeMachine, UIUpgradeWorkers). A panel shows up to
// three upgrade items of one subject: a description of the next step, a bar of level pips, a buy
// button with its price and a free button that grants the step for a rewarded video.
//
// Start (the first time the panel is shown): subscribes to ActionCashChanged and
// ActionRewardedEnded until it is destroyed, even while hidden. If the subject is unlocked the
// items show, the bars are drawn, the buy buttons start inactive and the panel refreshes;
// otherwise only `notUnlocked` shows and nothing else is drawn or bought.
// Refresh (UpdatePrice): a price of -1 (a complete item) hides its buttons and parks its cooldown
// at 9999; other prices read "BUY\n$<price>"; descriptions and pips follow the subject.
// Buttons (UpdateBuyButtons, also on every cash change): a buy button looks active when the cash
// covers its price; while a rewarded video is ready the free buttons look active and each buy
// button takes presses exactly when the cash covers its price.
// Every frame: the status label, and each free button shows while its cooldown is over and a
// rewarded video is ready (an offer that cannot be served is not shown).
// A free step is asked for with TapFreeItemN and granted when the video ends rewarded; the request
// is used up by the end of that video, so a later, unrelated video never grants it again.
//
// Scene-given: the fields below, as far as the panel has the item; each bar's children are its
// pips (each with an Image), as many as the scene gives.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace wl {

class GameObject;
class Image;
class Label;

class UIUpgradePanel : public Component {
public:
    Ref<GameObject> item1, item2, item3;
    Ref<Label> textItem1, textItem2, textItem3;
    Ref<Image> btBuyItem1, btBuyItem2, btBuyItem3;
    Ref<Image> btFreeItem1, btFreeItem2, btFreeItem3;
    Ref<GameObject> barItem1, barItem2, barItem3;
    std::string buyButtonActive, buyButtonInactive;
    std::string barActive, barInactive;
    Ref<Label> btPriceItem1, btPriceItem2, btPriceItem3;
    Ref<GameObject> notUnlocked;
    Ref<Label> textStatus;
    /// The item whose free step was asked for and not yet answered (1 to 3; 0: none).
    int freeItemPicked = 0;

    // Button handlers; an item the panel does not have does nothing.
    void TapBuyItem1() { TapBuyItem(1); }
    void TapBuyItem2() { TapBuyItem(2); }
    void TapBuyItem3() { TapBuyItem(3); }
    void TapFreeItem1() { TapFreeItem(1); }
    void TapFreeItem2() { TapFreeItem(2); }
    void TapFreeItem3() { TapFreeItem(3); }

    /// Prices, descriptions, pips and buttons from the subject.
    void UpdatePrice();
    /// The buttons' looks and presses from the cash and the advert's readiness.
    virtual void UpdateBuyButtons();
    /// False when the panel showed its locked message at start.
    bool isUnlocked() const { return unlocked_; }

    // Bus handlers.
    void OnCashChanged();
    void OnRewardedEnded(bool isRewarded);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // What each member says about its subject. Items are 1 to ItemCount().
    virtual int ItemCount() const = 0;
    /// The subject exists and its lock test passes. The panel asks it at start, and before every
    /// later use of the subject, so a subject that is gone is never touched.
    virtual bool SubjectUnlocked() const = 0;
    virtual int GetPrice(int item) const = 0;
    virtual std::string GetText(int item) const = 0;
    virtual int GetLevel(int item) const = 0;
    virtual void Upgrade(int item, bool isFree) = 0;
    /// The item's cooldown (a static of the member class, ticked by PrefsCtrl).
    virtual float& Timer(int item) = 0;
    virtual std::string_view Placement(int item) const = 0;
    /// Whether a free step starts the item's cooldown (the big forklift's does not).
    virtual bool CooldownAfterFree() const { return true; }
    /// The status label's text, or empty for a panel without one.
    virtual std::string StatusText() const { return {}; }
    /// Lists the member's timers with PrefsCtrl (called at start).
    virtual void RegisterTimers() = 0;

    Image* BuyButton(int item) const;
    Image* FreeButton(int item) const;
    GameObject* Item(int item) const;
    Label* ItemText(int item) const;
    Label* PriceText(int item) const;
    GameObject* Bar(int item) const;
    /// The controller's cash, or nothing without a controller.
    static bool Cash(int& cash);
    void DrawBars();
    /// Hides an item's buttons and parks its cooldown (a complete item).
    void HideComplete(int item, bool hideFree);

private:
    bool Live() const;
    void TapBuyItem(int item);
    void TapFreeItem(int item);
    void Subscribe(bool on);

    bool unlocked_ = false;
    bool subscribed_ = false;
};

}  // namespace wl
