#pragma once
// GrinderCtrl: the grinder's look. It spins about `direction` at `speedRot` degrees per second;
// while the joystick's slow-down is on (the grinder bites a vehicle) it shakes up and down by
// `dirVertical`, and 0.5 s after the slow-down ends it comes back to rest.

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace wl {

class GrinderCtrl : public Component {
public:
    glm::vec3 direction{-1, 0, 0};
    glm::vec3 dirVertical{0, 0.2f, 0};
    glm::vec3 iniPosition{0};
    glm::vec3 iniScale{1};
    float speedRot = 120;
    float timeDeactivate = 0.5f;
    bool isAnimating = false;

    void Awake() override;
    void Update() override;
};

}  // namespace wl
