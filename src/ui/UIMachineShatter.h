#pragma once
// UIMachineShatter: the destroyer (MachineDestroyer) canvas, spawned by the game controller when the player steps on
// the machine's upgrade pad. See UIMachinePanel.h.
// Locked (only `containerMessage` shows) while the destroyer's `_isUnlocked` is not 1 or the
// destroyer is not in the scene.
//
// The destroyer is reached through `subject` (items 2 speed, 3 earnings; `unlocked` is its
// `_isUnlocked` test), which its code fills.

#include "ui/UIMachinePanel.h"
#include "ui/UpgradeSubjectLink.h"

namespace wl {

class UIMachineShatter : public UIMachinePanel {
public:
    static inline float timerDelayFreeItem1 = 0;
    static inline float timerDelayFreeItem2 = 0;
    static inline UpgradeSubjectLink subject;

protected:
    bool SubjectPresent() const override { return subject.Present(); }
    bool SubjectUnlocked() const override { return !subject.unlocked || subject.unlocked(); }
    int GetPrice(int buyItem) const override { return subject.price(buyItem); }
    std::string GetText(int buyItem) const override { return subject.text(buyItem); }
    int GetLevel(int buyItem) const override { return subject.level(buyItem); }
    void Upgrade(int buyItem, bool isFree) override { subject.upgrade(buyItem, isFree); }
    int GetEarnings() const override { return subject.earnings ? subject.earnings() : 0; }
    int GetBonusEarnings() const override { return subject.bonusEarnings ? subject.bonusEarnings() : 0; }
    float& Timer(int freeItem) override { return freeItem == 1 ? timerDelayFreeItem1 : timerDelayFreeItem2; }
    std::string_view Placement(int freeItem) const override { return freeItem == 1 ? "ShatterSpeed" : "ShatterEarnings"; }
    bool ParksCooldownInButtons() const override { return true; }
    void RegisterTimers() override;
};

}  // namespace wl
