#pragma once
// UIGetWorker: the hire popup a hiring spot opens while the player stands in it. The level's
// first worker is free (only btGetFree shows), later ones come for a rewarded video (btGet).
// It slides in (height 0, 0.4 s, out-back) and out (-1200, 0.4 s, in-back, then gone) on a free
// hire, a rewarded video, the close button or the player walking out of the spot
// (ActionTriggerWorkerExit). A failed video leaves it open without its video button. Its going
// raises ActionTriggerWorkerExit, so the spot stops waiting for an answer.
//
// Scene-given: container (the sliding rectangle), btGet, btGetFree (button objects whose presses
// call TapGet and TapGetFree), and a close button calling TapClose.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class GameObject;
class RectTransform;

class UIGetWorker : public Component {
public:
    Ref<RectTransform> container;
    Ref<GameObject> btGet;
    Ref<GameObject> btGetFree;

    // Button handlers.
    void TapGet();
    void TapGetFree();
    void TapClose();

    // Bus handlers.
    void OnRewardedEnded(bool isRewarded);
    void OnTriggerWorkerExit() { SlideOut(); }

    void Start() override;
    void OnDestroy() override;

private:
    void SlideOut();
    bool subscribed_ = false;
    bool closing_ = false;
};

}  // namespace wl
