#pragma once
// UIPopupBigCash: the big milestone gift, 500 cash (1000 for a video).

#include "ui/UIPopupCash.h"

namespace wl {

class UIPopupBigCash : public UIPopupCash {
public:
    static constexpr int kGift = 500;
    UIPopupBigCash() : UIPopupCash(kGift, "PrizeBigCash") {}
};

}  // namespace wl
