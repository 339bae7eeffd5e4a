#pragma once
// UIPowerUp: the offer of a power-up for a rewarded video ("UI/UIPowerUpSpeed"). It pops in, its
// icon spins, and the dismiss button shows after kDismissAfter. A rewarded video grants the
// power-up and closes it; a failed one leaves it open. It shows as a modal panel while open.
//
// Scene-given: powerUpType, item, btDismiss, container.

#include "core/EventsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace wl {

class GameObject;

class UIPowerUp : public Component {
public:
    static constexpr float kDismissAfter = 2.0f;

    EventsManager::PowerUpType powerUpType = EventsManager::PowerUpType::Speed;
    Ref<GameObject> item;
    Ref<GameObject> btDismiss;
    Ref<GameObject> container;

    /// "PowerUp" and the type's name: the advert placement.
    std::string Placement() const;

    void TapGetPowerUp();
    void TapDismiss();
    void OnRewardedEnded(bool isRewarded);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
    bool granted_ = false;
};

}  // namespace wl
