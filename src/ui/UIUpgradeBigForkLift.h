#pragma once
// UIUpgradeBigForkLift: the big forklift's capacity (1) and speed (2). Locked until the game
// controller's IsBigForkLiftUnlocked(). A free step starts no cooldown, so the next ready video
// offers it again. Its buttons differ from the family's: the free buttons look active exactly
// while a video is ready, no press is switched, and a complete item hides only its buy button
// (its parked cooldown hides the free one). See UIUpgradePanel.h.
//
// The big forklift is reached through `subject`, which the big forklift's code fills.

#include "ui/UIUpgradePanel.h"
#include "ui/UpgradeSubjectLink.h"

namespace wl {

class UIUpgradeBigForkLift : public UIUpgradePanel {
public:
    static inline float timerDelayFreeItem1 = 0;
    static inline float timerDelayFreeItem2 = 0;
    static inline UpgradeSubjectLink subject;

    void UpdateBuyButtons() override;

protected:
    int ItemCount() const override { return 2; }
    bool SubjectUnlocked() const override;
    int GetPrice(int item) const override { return subject.price(item); }
    std::string GetText(int item) const override { return subject.text(item); }
    int GetLevel(int item) const override { return subject.level(item); }
    void Upgrade(int item, bool isFree) override { subject.upgrade(item, isFree); }
    float& Timer(int item) override { return item == 1 ? timerDelayFreeItem1 : timerDelayFreeItem2; }
    std::string_view Placement(int item) const override { return item == 1 ? "BigForkLiftCapacity" : "BigForkLiftSpeed"; }
    bool CooldownAfterFree() const override { return false; }
    void RegisterTimers() override;
};

}  // namespace wl
