#pragma once
// UICompleted: the completion panel ("LEVEL {0}\n COMPLETED!"). It counts the vehicles still
// waiting in the smasher, the destroyer and the magnet machine and offers, for a rewarded video
// ("BonusCash"), twice their bonus earnings; the video's reward pays it and goes on to the next
// level 0.5 s later. With nothing waiting, or no video ready, only the pulsing Next button shows;
// with an offer, Next comes after 5 s. Next goes on to the next level (GameController::NextLevel),
// once. The map zone opens it when the lot is clear and vehicles still wait.
//
// Scene-given (set before Awake): textDay, btNext, btExtra, textExtra, textVehicles, textCash,
// textCashButton, containerMsg.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class GameObject;
class Label;
class RectTransform;

class UICompleted : public Component {
public:
    Ref<Label> textDay;
    Ref<RectTransform> btNext;
    Ref<GameObject> btExtra;
    Ref<Label> textExtra;
    Ref<Label> textVehicles;
    Ref<Label> textCash;
    Ref<Label> textCashButton;
    Ref<GameObject> containerMsg;
    int leftQuantity = 0;
    int leftValue = 0;

    // Button handlers.
    void TapNext();
    void TapWatch();

    void OnRewardedEnded(bool isRewarded);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
    bool paid_ = false;     // one payout per panel, however many videos end while it is open
    bool leaving_ = false;  // Next and the payout's own move on must not skip a level
};

}  // namespace wl
