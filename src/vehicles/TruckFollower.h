#pragma once
// TruckFollower: keeps its object on `truck`'s world position, after every frame's updates (a
// pad's marker riding along with a parked vehicle).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class TruckFollower : public Component {
public:
    Ref<GameObject> truck;

    void LateUpdate() override;
};

}  // namespace wl
