#pragma once
// WreckLotFence: keeps the lot's wrecks where the player can reach them. A wreck shoved hard
// against the fence can ride over it, and one outside the fence (or fallen through the ground)
// could never be taken: the lot would never clear and the level never end. Once a second, every
// lot wreck that is not being taken and lies outside the lot is set back just inside the fence,
// at rest. A wreck that has come to rest up on a heap or on the fence top is as far out of reach
// (the forks and the workers' forks pass beneath it), so one seen up there on two checks in a row
// is set back down as well.
//
// Where it is set down is open ground: the nearest spot to the one just inside the fence with
// nothing solid where the wreck would lie, so it is never dropped into a heap beside the fence
// (the physics would push it out on top, out of reach again) nor onto another wreck.
//
// Scene-given: lotCenter and lotSize, the lot's rectangle on the ground (x, z).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace wl {

class CarPicker;

class WreckLotFence : public Component {
public:
    glm::vec2 lotCenter{0};
    glm::vec2 lotSize{0};
    /// How far inside the fence a wreck is set back.
    static constexpr float kInset = 2.5f;
    /// A wreck resting with its base this high is up on something, beyond every fork.
    static constexpr float kOutOfReach = 1.2f;

    void Update() override;

private:
    /// Open ground inside the lot near `plan` (x, z).
    glm::vec2 OpenGround(glm::vec2 plan);

    float checkIn_ = 1.0f;
    std::vector<Ref<CarPicker>> upHigh_;  // wrecks seen resting up high at the last check
};

}  // namespace wl
