#pragma once
// TruckBigForkLift: the second stacking vehicle, unlocked with the forklift's capacity level 10
// (or the stored flag). It stacks and unloads like the forklift, a little slower per vehicle:
// 0.4 s after entering a zone, then one every 0.25 s (n vehicles: 0.4 + 0.25 x (n - 1) s), with
// a medium pulse at the start and as each slot goes. Capacity ("bigforkLiftCapacity") and speed
// ("bigforkLiftSpeed") are bought in levels 0 to 10; stored levels are held inside the tables.
// The camera: the player camera up to 5 vehicles, the near vehicle camera to 10, the far one
// above. It is the scene's stacking vehicle and upgrade subject for VehicleType::BigForkLift.
//
// Scene-given (set before Awake): stackContainer (at least 50 slots), on an object that stays
// active while the player walks.

#include "core/UpgradeSubject.h"
#include "vehicles/StackTruck.h"

#include <array>
#include <string>

namespace wl {

class TruckBigForkLift : public StackTruck, public UpgradeSubject {
public:
    static inline Ref<TruckBigForkLift> Instance;

    Ref<GameObject> stackContainer;
    int levelCapacity = 0;
    int levelSpeed = 0;
    static constexpr std::array<int, 11> capacityValues{10, 16, 18, 22, 26, 30, 34, 38, 42, 46, 50};
    static constexpr std::array<float, 11> speedValues{11.0f, 11.3f, 11.6f, 12.0f, 12.3f, 12.6f,
                                                       13.0f, 13.3f, 13.6f, 14.0f, 14.5f};

    TruckBigForkLift();

    /// The player's move speed in the big forklift.
    float GetSpeed() const { return speedValues[static_cast<size_t>(levelSpeed)]; }
    void PositionCamera() override;
    /// Re-reads both levels and the capacity.
    void Upgrade();
    void UpgradeCapacity(bool isFree) { Buy(UpgradeStat::Capacity, isFree); }
    void UpgradeSpeed(bool isFree) { Buy(UpgradeStat::Speed, isFree); }
    int GetPriceCapacity() const { return Price(UpgradeStat::Capacity); }
    int GetPriceSpeed() const { return Price(UpgradeStat::Speed); }
    std::string GetTextCapacityUpgrade() const { return Text(UpgradeStat::Capacity); }
    std::string GetTextSpeedUpgrade() const { return Text(UpgradeStat::Speed); }

    // UpgradeSubject: capacity and speed.
    const UpgradeTrack* Track(UpgradeStat stat) const override;
    int Level(UpgradeStat stat) const override;
    void Buy(UpgradeStat stat, bool isFree) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace wl
