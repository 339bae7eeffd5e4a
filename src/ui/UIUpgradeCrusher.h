#pragma once
// UIUpgradeCrusher: the upgrades canvas's "crusher truck" tab, the shredder truck's grinding (1),
// fuel (2) and earnings (3). Locked until the game controller's IsCrusherUnlocked(). Its status
// label shows the truck's earnings per vehicle. See UIUpgradePanel.h.
//
// The shredder truck is reached through `subject`, which the truck's code fills.

#include "ui/UIUpgradePanel.h"
#include "ui/UpgradeSubjectLink.h"

namespace wl {

class UIUpgradeCrusher : public UIUpgradePanel {
public:
    static inline float timerDelayFreeItem1 = 0;
    static inline float timerDelayFreeItem2 = 0;
    static inline float timerDelayFreeItem3 = 0;
    static inline UpgradeSubjectLink subject;

protected:
    int ItemCount() const override { return 3; }
    bool SubjectUnlocked() const override;
    int GetPrice(int item) const override { return subject.price(item); }
    std::string GetText(int item) const override { return subject.text(item); }
    int GetLevel(int item) const override { return subject.level(item); }
    void Upgrade(int item, bool isFree) override { subject.upgrade(item, isFree); }
    float& Timer(int item) override;
    std::string_view Placement(int item) const override;
    std::string StatusText() const override;
    void RegisterTimers() override;
};

}  // namespace wl
