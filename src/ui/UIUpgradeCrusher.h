#pragma once
// UIUpgradeCrusher: the upgrades canvas's "crusher truck" tab, the shredder truck's grinding (1),
// fuel (2) and earnings (3). Locked until the game controller's IsCrusherUnlocked(), and while
// the scene has no shredder truck. Its status label shows the truck's earnings per vehicle.
// See UIUpgradePanel.h.

#include "ui/UIUpgradePanel.h"

namespace wl {

class UIUpgradeCrusher : public UIUpgradePanel {
protected:
    int RowCount() const override { return 3; }
    RowDef Def(int row) const override;
    UpgradeSubject* Subject() const override;
    bool SubjectUnlocked() const override;
    std::string StatusText() const override;
};

}  // namespace wl
