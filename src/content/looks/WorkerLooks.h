#pragma once
// WorkerLooks: the hired workers: the base forklift and the walking worker in the workers' green,
// so a worker truck tells itself from the player's at a glance, and the hiring spot's sign.

#include "platform/scene/Mesh.h"

namespace wl {

class WorkerLooks {
public:
    static Mesh Forklift();
    static Mesh Worker();
    /// The spot's ground marking, `size` across.
    static Mesh HiringPad(glm::vec2 size);
};

}  // namespace wl
