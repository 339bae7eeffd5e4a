/*
 * Sets up a panel of the upgrades canvas once and gives the base class its scene pieces row by
 * row. Start settles whether the panel is locked, and only an unlocked one is drawn. Derived
 * panels supply the row count and the unlock test that Start relies on.
 */
#include "ui/UIUpgradePanel.h"

#include "core/GameController.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace wl {

void UIUpgradePanel::Start() {
    for (int row = 0; row < RowCount(); ++row) {
        const RowParts parts = Parts(row);
        WL_ASSERT(parts.item && parts.text && parts.price && parts.buy && parts.free && parts.bar,
                  "UIUpgradePanel: the template misses a piece of one of the panel's item rows");
    }
    Subscribe(true);
    // Stored only here, so a panel found locked stays locked: Live() needs this flag even if the
    // subject unlocks later.
    unlocked_ = SubjectUnlocked();
    Show(notUnlocked.Get(), !unlocked_);
    for (int row = 0; row < RowCount(); ++row) Show(Parts(row).item, unlocked_);
    if (!unlocked_) return;
    DrawBars();
    for (int row = 0; row < RowCount(); ++row) {
        if (Image* buy = Parts(row).buy) buy->sprite = buyButtonInactive;
    }
    UpdatePrice();
}

bool UIUpgradePanel::SubjectAnd(bool (GameController::*rule)() const) const {
    const GameController* controller = GameController::Instance.Get();
    // The order matters: the rule is called through the controller pointer, so both null tests
    // must come first.
    return Subject() && controller && (controller->*rule)();
}

UIUpgradeBase::RowParts UIUpgradePanel::Parts(int row) const {
    switch (row) {
        case 0: return {item1.Get(), textItem1.Get(), btPriceItem1.Get(), btBuyItem1.Get(), btFreeItem1.Get(), barItem1.Get()};
        case 1: return {item2.Get(), textItem2.Get(), btPriceItem2.Get(), btBuyItem2.Get(), btFreeItem2.Get(), barItem2.Get()};
        case 2: return {item3.Get(), textItem3.Get(), btPriceItem3.Get(), btBuyItem3.Get(), btFreeItem3.Get(), barItem3.Get()};
        // An unknown row yields all null pieces, which users of Parts must accept.
        default: return {};
    }
}

}  // namespace wl
