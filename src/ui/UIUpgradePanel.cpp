#include "ui/UIUpgradePanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace wl {

void UIUpgradePanel::Start() {
    Subscribe(true);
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

UIUpgradeBase::RowParts UIUpgradePanel::Parts(int row) const {
    switch (row) {
        case 0: return {item1.Get(), textItem1.Get(), btPriceItem1.Get(), btBuyItem1.Get(), btFreeItem1.Get(), barItem1.Get()};
        case 1: return {item2.Get(), textItem2.Get(), btPriceItem2.Get(), btBuyItem2.Get(), btFreeItem2.Get(), barItem2.Get()};
        case 2: return {item3.Get(), textItem3.Get(), btPriceItem3.Get(), btBuyItem3.Get(), btFreeItem3.Get(), barItem3.Get()};
        default: return {};
    }
}

}  // namespace wl
