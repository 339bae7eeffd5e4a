#pragma once
// UIRefuelRV: the popup a dry shredder truck opens while a rewarded video is ready. Its watch
// button asks for the "Refuel" video; the reward fills the tank and puts the player straight back
// in the truck. The dismiss button shows after 4 s; dismissed, the truck stays dry for the level.
//
// Scene-given (set before Awake): btWatch, btDismiss.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class GameObject;

class UIRefuelRV : public Component {
public:
    Ref<GameObject> btWatch;
    Ref<GameObject> btDismiss;

    // Button handlers.
    void TapWatchVideo();
    void TapDismiss();

    void OnRewardedEnded(bool isRewarded);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};

}  // namespace wl
