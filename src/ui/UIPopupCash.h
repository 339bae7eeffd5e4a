#pragma once
// UIPopupCash: a milestone cash gift (the small and big popups differ only in amount and
// advert placement). With a video ready it offers "watch for double" at once and the plain
// collect button after kCollectDelay; without one only the collect button, at once. A video
// that ends rewarded pays twice the gift; one that fails changes nothing. It closes itself
// after paying and shows as a modal panel while open.
//
// Scene-given: btDouble, btCollect.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace wl {

class GameObject;

class UIPopupCash : public Component {
public:
    static constexpr float kCollectDelay = 3.0f;

    Ref<GameObject> btDouble;
    Ref<GameObject> btCollect;

    void TapCollect();
    void TapDouble();
    void OnRewardedEnded(bool isRewarded);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    UIPopupCash(int gift, std::string_view placement) : gift_(gift), placement_(placement) {}

private:
    void Close();
    int gift_;
    std::string_view placement_;
    bool subscribed_ = false;
    bool paid_ = false;
};

}  // namespace wl
