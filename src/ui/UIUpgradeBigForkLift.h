#pragma once
// UIUpgradeBigForkLift: the big forklift's capacity (1) and speed (2). Locked until the game
// controller's IsBigForkLiftUnlocked(), and while the scene has no big forklift. A free step
// starts no cooldown, so the next ready video offers it again. Its buttons differ from the
// family's: the free buttons look active exactly while a video is ready, no press is switched,
// and a complete item hides only its buy button (its parked cooldown hides the free one).
// See UIUpgradePanel.h.

#include "ui/UIUpgradePanel.h"

namespace wl {

class UIUpgradeBigForkLift : public UIUpgradePanel {
protected:
    int RowCount() const override { return 2; }
    RowDef Def(int row) const override;
    UpgradeSubject* Subject() const override;
    bool SubjectUnlocked() const override;
    bool CooldownAfterFree() const override { return false; }
    void RowButtons(int row, const RowParts& parts, bool affordable, bool ready, bool complete) override;
};

}  // namespace wl
