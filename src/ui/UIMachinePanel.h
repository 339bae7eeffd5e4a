#pragma once
// UIMachinePanel: what the two machine canvases share (UIMachineCrusher for the smasher,
// UIMachineShatter for the destroyer): the machine's speed and earnings rows. Buy items are
// numbered 2 (speed) and 3 (earnings), free items 1 (speed) and 2 (earnings). See
// UIUpgradeBase.h for what every panel does.
//
// Start: the show sound; subscribes to ActionCashChanged, ActionTriggerMachinesUpgradesExit and
// ActionRewardedEnded; the container slides up to anchored height 0 (0.4 s, out-back); the bars
// are drawn; the items show, or `containerMessage` instead while the machine is locked; both buy
// buttons start inactive; refresh.
// Buttons: a buy button looks active when the cash covers its price; while no video is ready
// both buy buttons show and the free buttons look inactive, while one is, active.
// Every frame: the container is kept active, the status label shows pay and bonus, and each free
// button shows while its cooldown is over and a rewarded video is ready.
// Closing, on an exit event of any type or TapClose: the container slides down to -700 (0.4 s,
// in-back), then the hide sound and the canvas is destroyed. No advert, no event.

#include "core/EventsManager.h"
#include "ui/UIUpgradeBase.h"

namespace wl {

class RectTransform;

class UIMachinePanel : public UIUpgradeBase {
public:
    using TriggerMachineType = EventsManager::TriggerMachineType;

    Ref<RectTransform> container;
    std::string buttonActive, buttonInactive;
    Ref<GameObject> containerUpgrades;
    Ref<GameObject> containerMessage;
    Ref<GameObject> barItem2, barItem3;
    Ref<Label> textItem2, textItem3;
    Ref<Image> btBuyItem2, btBuyItem3;
    Ref<Image> btFreeItem1, btFreeItem2;
    Ref<Label> btPriceItem2, btPriceItem3;

    void TapBuyItem2() { TapBuyRow(0); }
    void TapBuyItem3() { TapBuyRow(1); }
    void TapFreeItem1() { TapFreeRow(0); }
    void TapFreeItem2() { TapFreeRow(1); }
    void TapClose();

    bool isUnlocked() const { return unlocked_; }
    bool isClosing() const { return closing_; }

    void OnTriggerMachinesUpgradesExit(TriggerMachineType type);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    explicit UIMachinePanel(TriggerMachineType machine) : machine_(machine) {}

    /// Whether the buttons' update also parks a complete item's cooldown (the destroyer's does).
    virtual bool ParksCooldownInButtons() const { return false; }

    int RowCount() const override { return 2; }
    RowParts Parts(int row) const override;
    UpgradeSubject* Subject() const override;
    bool Live() const override { return present_ && Subject(); }
    bool CanBuy() const override { return unlocked_ && Live(); }
    const std::string& ButtonSprite(bool active) const override { return active ? buttonActive : buttonInactive; }
    std::string StatusText() const override { return PayAndBonusText(18); }
    void RowButtons(int row, const RowParts& parts, bool affordable, bool ready, bool complete) override;

private:
    void Close();

    TriggerMachineType machine_;
    bool present_ = false;
    bool unlocked_ = false;
    bool closing_ = false;
};

}  // namespace wl
