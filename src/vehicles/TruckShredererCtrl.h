#pragma once
// TruckShredererCtrl: the shredder truck. It collects nothing: a junk vehicle held against its
// grinder is ground in place and pays GetEarnings() at once (CarPicker does the grinding). It runs
// on fuel that drains one unit per second while it is driven, after a 2 s grace at the start and
// after a refill; when the tank runs dry the player is put back on foot and, if a rewarded video
// is ready, the refuel popup opens. Dryness is not stored: every scene starts with a full tank.
// Fuel ("shredTruckFuel", 0-20), grind ("shredTruckGrind", 0-10: power and speed) and pay
// ("shredTruckEarnings", 0-10) are bought in levels; every purchase refills a tank that is not
// dry. It is the scene's upgrade subject for VehicleType::ShredererTruck.
//
// Scene-given (set before Awake): levelContainer, the grinder bodies, one per grind level.

#include "core/UpgradeSubject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace wl {

class GameObject;

class TruckShredererCtrl : public Component, public UpgradeSubject {
public:
    static inline Ref<TruckShredererCtrl> Instance;

    std::vector<Ref<GameObject>> levelContainer;
    float fuelCurrent = 0;
    float fuelMax = 5;
    int levelFuel = 0;
    int levelEarnings = 0;
    int levelGrind = 0;
    static constexpr std::array<int, 21> fuelValues{30, 35, 40, 45,  50,  55,  60,  65,  70,  75, 80,
                                                    85, 90, 95, 100, 105, 110, 115, 120, 125, 130};
    static constexpr std::array<float, 11> speedValues{10.0f, 10.5f, 11.25f, 11.5f, 11.75f, 12.0f,
                                                       12.3f, 12.6f, 13.0f,  13.5f, 14.0f};
    static constexpr std::array<float, 11> grindPower{2.0f, 2.25f, 2.5f, 2.75f, 3.0f, 3.5f,
                                                      4.0f, 4.5f,  5.0f, 5.5f,  6.0f};
    static constexpr std::array<int, 11> earningsValues{10, 12, 15, 20, 25, 30, 35, 40, 50, 55, 60};
    float waitDelay = 2;
    bool isOutOfFuel = false;

    /// The player's move speed in the shredder truck.
    float GetSpeed() const { return speedValues[static_cast<size_t>(levelGrind)]; }
    /// Cash per ground vehicle, times the game controller's multiplier.
    int GetEarnings() const override;
    float GetFuel() const { return static_cast<float>(fuelValues[static_cast<size_t>(levelFuel)]); }
    float GetGrind() const { return grindPower[static_cast<size_t>(levelGrind)]; }

    /// Re-reads the levels (held inside the tables), shows the grinder of the grind level and fills
    /// the tank unless it is dry.
    void Upgrade();
    /// A full tank and a fresh grace time; the truck can be driven again.
    void Refuel();
    void PositionCamera();

    void UpgradeFuel(bool isFree) { Buy(UpgradeStat::Fuel, isFree); }
    void UpgradeGrind(bool isFree) { Buy(UpgradeStat::Grind, isFree); }
    void UpgradeEarnings(bool isFree) { Buy(UpgradeStat::Earnings, isFree); }
    int GetPriceFuel() const { return Price(UpgradeStat::Fuel); }
    int GetPriceGrind() const { return Price(UpgradeStat::Grind); }
    int GetPriceEarnings() const { return Price(UpgradeStat::Earnings); }
    std::string GetTextFuelUpgrade() const { return Text(UpgradeStat::Fuel); }
    std::string GetTextGrindUpgrade() const { return Text(UpgradeStat::Grind); }
    std::string GetTextEarningsUpgrade() const { return Text(UpgradeStat::Earnings); }

    // UpgradeSubject: fuel, grind and earnings.
    const UpgradeTrack* Track(UpgradeStat stat) const override;
    int Level(UpgradeStat stat) const override;
    void Buy(UpgradeStat stat, bool isFree) override;

    void OnStopControlMachine();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RunDry();
    bool subscribed_ = false;
};

}  // namespace wl
