#pragma once
// WreckLotFence: keeps the lot's wrecks where the player can reach them. A wreck shoved hard
// against the fence can ride over it, and one outside the fence (or fallen through the ground)
// could never be taken: the lot would never clear and the level never end. Once a second, every
// lot wreck that is not being taken and lies outside the lot is set back just inside the fence,
// at rest. Two more kinds of wreck are as far out of reach, and one seen so on two checks in a row
// (a single look may catch it mid-bounce or mid-shove) is set back as well:
//   up high     resting with the lowest point of its body up on a heap or the fence top (the
//               forks and the workers' forks pass beneath it);
//   wedged      shoved into a crack between walls (a heap and the fence, two heaps) narrower
//               than a vehicle: no side of it has the room in front for a vehicle to come up
//               with its forks.
//
// Where it is set down is open ground, right side up with its heading kept: the nearest spot to
// the one just inside the fence with nothing solid where the wreck would lie (not a heap beside
// the fence, where the physics would push it out on top, nor another wreck, nor a spot another
// wreck was given in the same check) and with room for a vehicle to come up to it. The wreck's
// own body does not count against the spot it lies on.
//
// Scene-given: lotCenter and lotSize, the lot's rectangle on the ground (x, z). Walls are the
// scene's static solid navigation geometry (fences, heaps, machines).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <unordered_map>
#include <vector>

namespace wl {

class CarPicker;

class WreckLotFence : public Component {
public:
    glm::vec2 lotCenter{0};
    glm::vec2 lotSize{0};
    /// How far inside the fence a wreck is set back.
    static constexpr float kInset = 2.5f;
    /// A wreck resting with the lowest point of its body this high is up on something, beyond
    /// every fork.
    static constexpr float kOutOfReach = 1.2f;

    void Update() override;

private:
    /// Open ground inside the lot near `plan` (x, z) for `car` lying with `heading` (radians
    /// about +Y), away from the spots already given out in this check.
    glm::vec2 OpenGround(glm::vec2 plan, const CarPicker& car, float heading, const std::vector<glm::vec2>& given);

    /// Whether a vehicle can come up to `car` where it lies, looked at again only once it moved
    /// (the walls stand still, and most wrecks lie still from one check to the next).
    bool Approachable(const CarPicker& car);

    struct Reach {
        Ref<CarPicker> car;
        glm::vec3 at{0};
        glm::quat rotation{1, 0, 0, 0};
        bool approachable = true;
    };

    float checkIn_ = 1.0f;
    std::vector<Ref<CarPicker>> strandedBefore_;  // wrecks seen out of reach at the last check
    std::unordered_map<const CarPicker*, Reach> reach_;  // as found at the last check
};

}  // namespace wl
