#pragma once
// BonusUIPopupBonusCash: the bonus-cash popup ("UI/UIPopupBonusCash"). Collect pays 50; the video
// button pays 100 once a rewarded video ends with its reward. Either way it raises
// ActionBonusCashTaken and closes. Every open popup pays on any rewarded video that ends with a
// reward, so two open popups both pay 100 on one video. With a video ready the collect button
// shows after 2 s; without one only the collect button shows, at once.
//
// Scene-given: btDouble, btCollect, container (slides in from below).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class RectTransform;

class BonusUIPopupBonusCash : public Component {
public:
    static constexpr int kCollectCash = 50;
    static constexpr int kVideoCash = 100;

    Ref<GameObject> btDouble;
    Ref<GameObject> btCollect;
    Ref<RectTransform> container;

    void TapCollect();
    void TapDouble();
    void ShowCollect();
    /// Handler of ActionRewardedEnded.
    void OnRewardedEnded(bool isRewarded);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Pay(int cash);
    bool subscribed_ = false;
    bool paid_ = false;
};

}  // namespace wl
