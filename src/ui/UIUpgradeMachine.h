#pragma once
// UIUpgradeMachine: the upgrades canvas's "crusher machine" tab, the magnet machine's capacity (1),
// speed (2) and earnings (3). Locked until the game controller's IsMachineUnlocked(). Its status
// label shows the pay per vehicle and the bonus per crushed vehicle. See UIUpgradePanel.h.

#include "ui/UIUpgradePanel.h"

namespace wl {

class UIUpgradeMachine : public UIUpgradePanel {
protected:
    int RowCount() const override { return 3; }
    RowDef Def(int row) const override;
    UpgradeSubject* Subject() const override;
    bool SubjectUnlocked() const override;
    std::string StatusText() const override { return PayAndBonusText(20); }
};

}  // namespace wl
