#pragma once
// UIUpgradeWorkers: the upgrades canvas's worker forklift tab, the hired workers' capacity (1) and
// speed (2), bought from the game controller's worker tables. Locked before level 3, and while the
// level has no workers to hire (no GameServices::workers: the hiring spots provide it), so no
// cash goes on trucks that cannot be hired. See UIUpgradePanel.h.

#include "ui/UIUpgradePanel.h"

namespace wl {

class UIUpgradeWorkers : public UIUpgradePanel {
protected:
    int RowCount() const override { return 2; }
    RowSpec Spec(int row) const override;
    UpgradeSubject* Subject() const override;
    bool SubjectUnlocked() const override;
};

}  // namespace wl
