#pragma once
// UIUpgradeWorkers: the upgrades canvas's worker forklift tab, the hired workers' capacity (1) and
// speed (2), bought from the game controller's worker tables. Locked before level 3 only: the
// levels are bought for every worker hired from then on, here or in a later level. See
// UIUpgradePanel.h.

#include "ui/UIUpgradePanel.h"

namespace wl {

class UIUpgradeWorkers : public UIUpgradePanel {
protected:
    int RowCount() const override { return 2; }
    RowDef Def(int row) const override;
    UpgradeSubject* Subject() const override;
    bool SubjectUnlocked() const override;
};

}  // namespace wl
