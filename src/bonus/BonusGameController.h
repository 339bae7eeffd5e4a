#pragma once
// BonusGameController: a bonus scene's lot counter. Lot vehicles add themselves when they start,
// a bonus machine takes one off for each vehicle it receives and a vehicle lost below the world
// takes itself off; a vehicle riding on a stack still counts. It is the scene's
// GameServices::bonusLot, which the HUD's bar reads. The run's end opens the completion screen
// through it, so a scene shows that screen once.

#include "core/BonusLot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class BonusGameController : public Component, public BonusLot {
public:
    static inline Ref<BonusGameController> Instance;

    /// Lot vehicles not yet delivered.
    int cantVehicles = 0;
    /// The completion screen was opened.
    bool isCompleted = false;

    /// Opens the completion screen; both runs end through here, once per scene.
    void ShowCompleted();

    int VehiclesLeft() const override { return cantVehicles; }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace wl
