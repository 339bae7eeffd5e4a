#pragma once
// PowerUpActivator: the pick-up's trigger volume (a child of the PowerUp). Its item spins at
// 90 degrees a second. The player touching it grants the power-up at once when it is free, or
// opens the offer popup ("UI/UIPowerUpSpeed") for a speed one; either way the whole pick-up
// goes. A pick-up of another kind that is not free opens nothing.
//
// Scene-given: item, powerUpType, freePowerup, and a trigger Collider on the same object.

#include "core/EventsManager.h"
#include "core/PlayerZone.h"
#include "platform/core/Ref.h"

namespace wl {

class GameObject;

class PowerUpActivator : public PlayerZone {
public:
    Ref<GameObject> item;
    EventsManager::PowerUpType powerUpType = EventsManager::PowerUpType::Speed;
    bool freePowerup = false;

    void Update() override;

protected:
    void OnPlayerEnter() override;

private:
    bool taken_ = false;
};

}  // namespace wl
