#pragma once
// AreaIsWrecklot: the lot's volume. The player coming in raises ActionAreaIsWrecklot(true),
// going out ActionAreaIsWrecklot(false) (the cameras and the guide arrow listen).
//
// Scene-given: a trigger Collider covering the lot.

#include "core/PlayerZone.h"

namespace wl {

class AreaIsWrecklot : public PlayerZone {
protected:
    void OnPlayerEnter() override;
    void OnPlayerExit() override;
};

}  // namespace wl
