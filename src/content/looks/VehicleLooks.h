#pragma once
// VehicleLooks: the player and the bodies it can show. The forklift has one body per capacity
// level (21): the chassis grows a little with every level and changes class at levels 11 and 16,
// where its stack container changes too. Bodies point along +Z, the forks in front; the driver's
// seat is where PlayerCtrl seats the character for that class.

#include "platform/scene/Mesh.h"

namespace wl {

class VehicleLooks {
public:
    /// The walking worker, about 1.8 units tall, feet at y 0.
    static Mesh Character();
    static Mesh ForkLift(int capacityLevel);
    /// The top of the driver's seat for a capacity level. The three classes put the character at
    /// PlayerCtrl's three seats; its sitting pose (CharacterPose) then lands it here.
    static glm::vec3 SeatOf(int capacityLevel);
    /// The feet of the sitting pose relative to the character object's origin.
    static constexpr glm::vec3 kSittingOffset{0, 1.945f, -1.5f};
    /// The fork plates (the "Stacker" collider sits on them) for a capacity level: centre and size.
    static glm::vec3 ForkCenter(int capacityLevel);
    static glm::vec3 ForkSize(int capacityLevel);
    /// Where the bottom of the stack sits, in the player's space, for a capacity level.
    static glm::vec3 StackBase(int capacityLevel);
    // Bodies of the vehicles that come later; they wait hidden on the player.
    static Mesh Shredder();
    static Mesh BigForkLift();
    static Mesh SuperForkLift();
};

}  // namespace wl
