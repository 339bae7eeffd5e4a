#pragma once
// BonusBulldozer: the bulldozer's fuel: 80 s that start running down 2 s after the bulldozer is
// chosen, whether or not it moves; at 0 it raises ActionOutOfFuel, which ends the run.

#include "core/EventsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class BonusBulldozer : public Component {
public:
    static inline Ref<BonusBulldozer> Instance;
    static constexpr float kStartDelay = 2.0f;

    float fuelCurrent = 80.0f;
    float fuelMax = 80.0f;
    bool isDriving = false;
    bool isOutOfFuel = false;

    void StartDriving() { isDriving = true; }
    /// Handler of ActionVehicleChooser.
    void OnVehicleChooser(EventsManager::VehicleType vehicle);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};

}  // namespace wl
