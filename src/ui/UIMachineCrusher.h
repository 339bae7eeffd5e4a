#pragma once
// UIMachineCrusher: the smasher (MachineSmasher) canvas, spawned by the game controller when the
// player steps on the machine's upgrade pad. See UIMachinePanel.h.
// Its cooldowns start at -1 and a free button shows while its cooldown is below 0. It has no lock
// of its own: it shows `containerMessage` only while the smasher is not in the scene.

#include "ui/UIMachinePanel.h"

namespace wl {

class UIMachineCrusher : public UIMachinePanel {
public:
    UIMachineCrusher() : UIMachinePanel(TriggerMachineType::Smasher) {}

protected:
    RowDef Def(int row) const override {
        if (row == 0) return {UpgradeStat::Speed, PanelTimer::SmasherItem1, "SmasherSpeed"};
        return {UpgradeStat::Earnings, PanelTimer::SmasherItem2, "SmasherEarnings"};
    }
    bool CooldownOver(float timer) const override { return timer < 0; }
};

}  // namespace wl
