#pragma once
// BonusUICompleted: the bonus completion screen ("UI/CanvasBonusCompleted"). With a rewarded video
// ready it offers 200 cash for it (the Next button shows after 5 s); without one the pulsing Next
// button shows at once. Next returns to the main level the bonus was entered from: the scene of
// index "lastScene", whose lot the level restores from its save record.
//
// Scene-given: btNext, btExtra.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class RectTransform;

class BonusUICompleted : public Component {
public:
    static constexpr int kVideoCash = 200;

    Ref<RectTransform> btNext;
    Ref<GameObject> btExtra;

    void TapNext();
    void TapWatch();
    void ShowNextWithDelay(float delay);
    /// Handler of ActionRewardedEnded.
    void OnRewardedEnded(bool isRewarded);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowNext(float pulseScale);
    bool subscribed_ = false;
    bool rewarded_ = false;
    bool leaving_ = false;
};

}  // namespace wl
