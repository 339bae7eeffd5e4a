#pragma once
// UIDoubleMoneyOffer: the HUD's rule for the double-money offer (Res::PopupDoubleMoney), which
// nothing else opens. From level kFirstLevel on it opens the offer once per level scene: the
// first moment after kSettle seconds of play at which a rewarded video is ready and no other
// panel is open. Below that level, or without a video, it never opens.

#include "platform/core/Component.h"

namespace wl {

class UIDoubleMoneyOffer : public Component {
public:
    static constexpr int kFirstLevel = 3;
    static constexpr float kSettle = 20.0f;

    bool offered = false;

    void Update() override;

private:
    float playedFor_ = 0;
};

}  // namespace wl
