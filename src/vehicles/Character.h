#pragma once
// Character: the walking model's animation switches. The model's animation (clips and
// transitions) comes with the scene and reads the two parameters "isRunning" and "isVehicle".
//
// Scene-given: `animator`, the model's animation controller (when left empty, the Animator on the
// character's own object is used, if it has one).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class Animator;

class Character : public Component {
public:
    Ref<Animator> animator;

    /// Sets "isRunning".
    void IsRunning(bool isRunning);
    /// Sets "isVehicle".
    void IsVehicle(bool isVehicle);

    void Awake() override;
};

}  // namespace wl
