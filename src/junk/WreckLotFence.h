#pragma once
// WreckLotFence: keeps the lot's wrecks where the player can reach them. A wreck shoved hard
// against the fence can ride over it, and one outside the fence (or fallen through the ground)
// could never be taken: the lot would never clear and the level never end. Once a second, every
// lot wreck that is not being taken and lies outside the lot is set back just inside the fence,
// at rest.
//
// Scene-given: lotCenter and lotSize, the lot's rectangle on the ground (x, z).

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace wl {

class WreckLotFence : public Component {
public:
    glm::vec2 lotCenter{0};
    glm::vec2 lotSize{0};
    /// How far inside the fence a wreck is set back.
    static constexpr float kInset = 2.5f;

    void Update() override;

private:
    float checkIn_ = 1.0f;
};

}  // namespace wl
