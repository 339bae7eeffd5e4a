#pragma once
// VideoFakeTakeVehicle: a staged seat that hands the player a fully upgraded forklift for
// recorded play: from kReadyAfter on, the player entering it stores forklift capacity level 15
// (type 1) or 20 (type 2), has the forklift re-read its levels, drives it and hides the seat.
// The stored level stays for later levels. It lives with the vehicles because it drives one.
//
// Scene-given: type, and a trigger Collider on the same object.

#include "core/PlayerZone.h"

namespace wl {

class VideoFakeTakeVehicle : public PlayerZone {
public:
    static constexpr float kReadyAfter = 2.0f;

    int type = 1;
    bool canDrive = false;

    void Start() override;

protected:
    void OnPlayerEnter() override;
};

}  // namespace wl
