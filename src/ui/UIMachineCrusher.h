#pragma once
// UIMachineCrusher: the smasher (MachineSmasher) canvas, spawned by the game controller when the player steps on
// the machine's upgrade pad. See UIMachinePanel.h.
// Its cooldowns start at -1 and a free button shows while its cooldown is below 0. It has no lock
// of its own: it shows `containerMessage` only while the smasher is not in the scene.
//
// The smasher is reached through `subject` (items 2 speed, 3 earnings), which its code fills.

#include "ui/UIMachinePanel.h"
#include "ui/UpgradeSubjectLink.h"

namespace wl {

class UIMachineCrusher : public UIMachinePanel {
public:
    static inline float cooldownItem1 = -1;
    static inline float cooldownItem2 = -1;
    static inline UpgradeSubjectLink subject;

protected:
    bool SubjectPresent() const override { return subject.Present(); }
    int GetPrice(int buyItem) const override { return subject.price(buyItem); }
    std::string GetText(int buyItem) const override { return subject.text(buyItem); }
    int GetLevel(int buyItem) const override { return subject.level(buyItem); }
    void Upgrade(int buyItem, bool isFree) override { subject.upgrade(buyItem, isFree); }
    int GetEarnings() const override { return subject.earnings ? subject.earnings() : 0; }
    int GetBonusEarnings() const override { return subject.bonusEarnings ? subject.bonusEarnings() : 0; }
    float& Timer(int freeItem) override { return freeItem == 1 ? cooldownItem1 : cooldownItem2; }
    bool CooldownOver(float timer) const override { return timer < 0; }
    std::string_view Placement(int freeItem) const override { return freeItem == 1 ? "SmasherSpeed" : "SmasherEarnings"; }
    void RegisterTimers() override;
};

}  // namespace wl
