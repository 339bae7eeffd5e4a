#pragma once
// UIDoubleMoneyNotif: the offer of higher machine earnings for the rest of the level: x3 for a
// rewarded video at once, or x2 for free once the free button shows (kFreeDelay). The
// multiplier is set, never added to: a later x2 after a x3 leaves 2. It closes itself after
// either and shows as a modal panel while open.
//
// Scene-given: bt3X, bt2X.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class GameObject;

class UIDoubleMoneyNotif : public Component {
public:
    static constexpr float kFreeDelay = 4.0f;

    Ref<GameObject> bt3X;
    Ref<GameObject> bt2X;

    void TapRewarded();
    void Tap2X();
    void OnRewardedEnded(bool isRewarded);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetMultiplier(int value);
    bool subscribed_ = false;
    bool done_ = false;
};

}  // namespace wl
