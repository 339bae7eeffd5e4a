#pragma once
// UIPopupSmallCash: the small milestone gift, 250 cash (500 for a video).

#include "ui/UIPopupCash.h"

namespace wl {

class UIPopupSmallCash : public UIPopupCash {
public:
    static constexpr int kGift = 250;
    UIPopupSmallCash() : UIPopupCash(kGift, "PrizeSmallCash") {}
};

}  // namespace wl
