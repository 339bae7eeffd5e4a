#pragma once
// TruckController: a self-contained prop for a truck model in staged scenes. Its lever rises and
// falls on request, and every junk vehicle (tag "Car") that enters its trigger volume is swallowed
// and shown as the next vehicle of its own load. Nothing else in the game calls it.
//
// Scene-given (set before Awake): `palanca` (the lever), `listVehicles` (the load's vehicle
// objects, hidden, shown one per swallowed vehicle) and a trigger collider on the same object.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace wl {

class Collider;
class GameObject;

class TruckController : public Component {
public:
    Ref<GameObject> palanca;
    std::vector<Ref<GameObject>> listVehicles;
    Ref<GameObject> carHolding;

    /// The lever to local height 1.45 over 0.8 s, after 0.25 s.
    void OnPalancaUp();
    /// The lever to local height 0.31 over 0.8 s, after 0.5 s.
    void OnPalancaDown();
    GameObject* GetCarHolding() const { return carHolding.Get(); }
    void ClearCarHolding() { carHolding = nullptr; }

    void OnTriggerEnter(Collider& other) override;

private:
    int _current = 0;
};

}  // namespace wl
