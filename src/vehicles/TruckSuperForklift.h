#pragma once
// TruckSuperForklift: the fast stacking vehicle with a fixed capacity of 75 and nothing to buy.
// It stacks and unloads like the forklift (0.3 s after entering a zone, then one every 0.2 s,
// the unload sound as each slot goes) and always shows the far vehicle camera. It is the scene's
// stacking vehicle for VehicleType::SuperForkLift.
//
// Scene-given (set before Awake): stackContainerLvl3 (at least 75 slots).

#include "vehicles/StackTruck.h"

namespace wl {

class TruckSuperForklift : public StackTruck {
public:
    static inline Ref<TruckSuperForklift> Instance;
    static constexpr int kCapacity = 75;

    Ref<GameObject> stackContainerLvl3;

    TruckSuperForklift();

    void PositionCamera() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace wl
