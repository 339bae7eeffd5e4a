#pragma once
// Driver: the player as the lot sees it (GameServices::player; PlayerCtrl provides it): which
// vehicle is driven, where, and the jolt a picked-up car gives the controls.

#include "core/EventsManager.h"

#include <glm/glm.hpp>

namespace wl {

class Driver {
public:
    virtual EventsManager::VehicleType CurrentVehicle() const = 0;
    virtual glm::vec3 Position() const = 0;
    /// A car landed on the forks: the joystick slows down hard for a moment.
    virtual void Jolt() = 0;

protected:
    ~Driver() = default;
};

}  // namespace wl
