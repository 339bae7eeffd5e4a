#pragma once
// UIMachineShatter: the destroyer (MachineDestroyer) canvas, spawned by the game controller when
// the player steps on the machine's upgrade pad. See UIMachinePanel.h.
// Locked (only `containerMessage` shows) while the destroyer's own lock (`_isUnlocked` not 1) is
// on or the destroyer is not in the scene.

#include "ui/UIMachinePanel.h"

namespace wl {

class UIMachineShatter : public UIMachinePanel {
public:
    UIMachineShatter() : UIMachinePanel(TriggerMachineType::Destroyer) {}

protected:
    RowDef Def(int row) const override {
        if (row == 0) return {UpgradeStat::Speed, PanelTimer::ShatterItem1, "ShatterSpeed"};
        return {UpgradeStat::Earnings, PanelTimer::ShatterItem2, "ShatterEarnings"};
    }
    bool ParksCooldownInButtons() const override { return true; }
};

}  // namespace wl
