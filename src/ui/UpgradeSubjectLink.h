#pragma once
// UpgradeSubjectLink: how an upgrade panel reaches a subject (a vehicle or a machine) whose class
// it cannot name. The subject's own code fills its panel's link once, from content, as calls
// through its Instance:
//
//   UIUpgradeCrusher::subject = {
//       .present = [] { return TruckShredererCtrl::Instance != nullptr; },
//       .price = [](int item) { return TruckShredererCtrl::Instance->PriceOf(item); }, ...
//   };
//
// Items are numbered as on the panel (1 to 3). While `present` is empty or says no, the panel
// shows its locked message: a subject that is not in the game cannot be upgraded.

#include <functional>
#include <string>

namespace wl {

struct UpgradeSubjectLink {
    /// The subject exists in the running scene.
    std::function<bool()> present;
    /// The price of the item's next step, -1 when the item is complete.
    std::function<int(int item)> price;
    /// The description of the item's next step.
    std::function<std::string(int item)> text;
    /// The item's upgrade level (the pips shown).
    std::function<int(int item)> level;
    /// Buys the item's next step (free after a rewarded video).
    std::function<void(int item, bool isFree)> upgrade;
    /// Cash per vehicle and bonus per finished vehicle (the status label); 0 when not given.
    std::function<int()> earnings;
    std::function<int()> bonusEarnings;
    /// An unlock test of the subject's own (the destroyer's `_isUnlocked` is 1); true when not given.
    std::function<bool()> unlocked;

    bool Present() const { return present && present() && price && text && level && upgrade; }
};

}  // namespace wl
