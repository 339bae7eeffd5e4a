#pragma once
// UIUpgradeMachine: the upgrades canvas's "crusher machine" tab, the magnet machine's capacity (1),
// speed (2) and earnings (3). Locked until the game controller's IsMachineUnlocked(). Its status
// label shows the pay per vehicle and the bonus per crushed vehicle. See UIUpgradePanel.h.

#include "ui/UIUpgradePanel.h"

namespace wl {

class UIUpgradeMachine : public UIUpgradePanel {
public:
    // Free-step cooldowns, shared by every copy of the panel for the whole run (not saved).
    static inline float timerDelayCapacity = 0;
    static inline float timerDelaySpeed = 0;
    static inline float timerDelayEarnings = 0;

protected:
    int ItemCount() const override { return 3; }
    bool SubjectUnlocked() const override;
    int GetPrice(int item) const override;
    std::string GetText(int item) const override;
    int GetLevel(int item) const override;
    void Upgrade(int item, bool isFree) override;
    float& Timer(int item) override;
    std::string_view Placement(int item) const override;
    std::string StatusText() const override;
    void RegisterTimers() override;
};

}  // namespace wl
