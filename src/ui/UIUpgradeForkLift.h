#pragma once
// UIUpgradeForkLift: the upgrades canvas's forklift tab, the main forklift's capacity (1) and
// speed (2). It has no lock of its own (only a scene without a forklift shows `notUnlocked`, if
// given) and no status label. See UIUpgradePanel.h.

#include "ui/UIUpgradePanel.h"

namespace wl {

class UIUpgradeForkLift : public UIUpgradePanel {
protected:
    int RowCount() const override { return 2; }
    RowDef Def(int row) const override;
    UpgradeSubject* Subject() const override;
    bool SubjectUnlocked() const override { return Subject() != nullptr; }
};

}  // namespace wl
