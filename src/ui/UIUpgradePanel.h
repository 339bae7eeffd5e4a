#pragma once
// UIUpgradePanel: the panels of the upgrades canvas (UIUpgradeForkLift, UIUpgradeCrusher,
// UIUpgradeMachine, UIUpgradeWorkers) and the big forklift's (UIUpgradeBigForkLift). Items are
// numbered 1 to 3 on the buttons; see UIUpgradeBase.h for what every panel does.
//
// Start (the first time the panel is shown): subscribes to ActionCashChanged and
// ActionRewardedEnded until it is destroyed, even while hidden. If the subject is unlocked the
// items show, the bars are drawn, the buy buttons start inactive and the panel refreshes;
// otherwise only `notUnlocked` shows and nothing else is drawn or bought.
// Buttons: a buy button looks active when the cash covers its price; while a rewarded video is
// ready the free buttons look active and each buy button takes presses exactly when the cash
// covers its price.
//
// Scene-given: the fields below, as far as the panel has the item; each bar's children are its
// pips (each with an Image), as many as the scene gives.

#include "ui/UIUpgradeBase.h"

namespace wl {

class GameController;

class UIUpgradePanel : public UIUpgradeBase {
public:
    Ref<GameObject> item1, item2, item3;
    Ref<Label> textItem1, textItem2, textItem3;
    Ref<Image> btBuyItem1, btBuyItem2, btBuyItem3;
    Ref<Image> btFreeItem1, btFreeItem2, btFreeItem3;
    Ref<GameObject> barItem1, barItem2, barItem3;
    std::string buyButtonActive, buyButtonInactive;
    Ref<Label> btPriceItem1, btPriceItem2, btPriceItem3;
    Ref<GameObject> notUnlocked;

    // Button handlers; an item the panel does not have does nothing.
    void TapBuyItem1() { TapBuyRow(0); }
    void TapBuyItem2() { TapBuyRow(1); }
    void TapBuyItem3() { TapBuyRow(2); }
    void TapFreeItem1() { TapFreeRow(0); }
    void TapFreeItem2() { TapFreeRow(1); }
    void TapFreeItem3() { TapFreeRow(2); }

    /// False when the panel showed its locked message at start.
    bool isUnlocked() const { return unlocked_; }

    void Start() override;
    void Update() override { RefreshStatus(); }
    void OnDestroy() override { Subscribe(false); }

protected:
    /// The subject exists and the game controller's unlock rule passes. The panel asks it at
    /// start, and before every later use of the subject, so a subject that is gone is never touched.
    virtual bool SubjectUnlocked() const = 0;

    /// The subject is in the scene and the game controller's `rule` passes (false without a controller).
    bool SubjectAnd(bool (GameController::*rule)() const) const;

    RowParts Parts(int row) const override;
    bool Live() const override { return unlocked_ && SubjectUnlocked(); }
    const std::string& ButtonSprite(bool active) const override { return active ? buyButtonActive : buyButtonInactive; }

private:
    bool unlocked_ = false;
};

}  // namespace wl
