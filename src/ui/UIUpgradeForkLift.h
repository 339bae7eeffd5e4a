#pragma once
// UIUpgradeForkLift: the upgrades canvas's forklift tab, the main forklift's capacity (1) and
// speed (2). It has no lock of its own (only a scene without a forklift shows `notUnlocked`, if
// given) and no status label. See UIUpgradePanel.h.

#include "ui/UIUpgradePanel.h"

namespace wl {

class UIUpgradeForkLift : public UIUpgradePanel {
public:
    static inline float timerDelayCapacity = 0;
    static inline float timerDelaySpeed = 0;

protected:
    int ItemCount() const override { return 2; }
    bool SubjectUnlocked() const override;
    int GetPrice(int item) const override;
    std::string GetText(int item) const override;
    int GetLevel(int item) const override;
    void Upgrade(int item, bool isFree) override;
    float& Timer(int item) override { return item == 1 ? timerDelayCapacity : timerDelaySpeed; }
    std::string_view Placement(int item) const override { return item == 1 ? "ForkLiftCapacity" : "ForkLiftSpeed"; }
    void RegisterTimers() override;
};

}  // namespace wl
