/*
 * Supplies what StackTruck leaves open for one vehicle: the timings, a camera rule by stack
 * height, and upgrade tracks for capacity and speed. Awake registers the object with GameServices
 * as stacker and upgrade subject, Start fills the slots and subscribes to events, and OnDestroy
 * undoes the registrations and subscriptions. A purchase goes from Buy through the track to
 * Upgrade, which reloads the levels and sets the maxVehicles that the base class stacks against.
 */
#include "vehicles/TruckBigForkLift.h"

#include "core/GameServices.h"
#include "core/Res.h"
#include "platform/core/World.h"

namespace wl {
namespace {

// Both price tables have 11 entries because levels run from 0 to .top = 10; a change to the top
// level needs a matching change in table size.
constexpr std::array<int, 11> kCapacityPrices{0, 50, 200, 400, 600, 800, 1000, 1200, 1500, 2000, 3000};
constexpr std::array<int, 11> kSpeedPrices{0, 50, 100, 200, 300, 400, 500, 600, 800, 1000, 1500};
constexpr UpgradeTrack kCapacityTrack{{.key = "bigforkLiftCapacity",
                                       .top = 10,
                                       .prices = kCapacityPrices,
                                       .nextText = "Increase capacity to {0} vehicles",
                                       .shownValues = TruckBigForkLift::capacityValues,
                                       .fullText = "Full capacity"}};
constexpr UpgradeTrack kSpeedTrack{{.key = "bigforkLiftSpeed",
                                    .top = 10,
                                    .prices = kSpeedPrices,
                                    .nextText = "Increase vehicle speed by 10%",
                                    .fullText = "Full speed"}};

// Stacks up to this height fit the player camera, up to kFarFrom - 1 the near vehicle camera.
constexpr int kNearFrom = 6;
constexpr int kFarFrom = 11;

}  // namespace

TruckBigForkLift::TruckBigForkLift()
    : StackTruck(VehicleType::BigForkLift, Unloading{.startDelay = 0.4f,
                                                     .interval = 0.25f,
                                                     .shrinkSeconds = 0.3f,
                                                     .pulses = true,
                                                     .unloadSound = false,
                                                     .logsStop = true}) {}

void TruckBigForkLift::Awake() {
    Instance = this;
    GameServices& services = GameServices::Of(world());
    services.Stacker(VehicleType::BigForkLift).Set(*this, *this);
    services.Subject(VehicleType::BigForkLift).Set(*this, *this);
}

void TruckBigForkLift::Start() {
    // The slots are filled before subscribing, so the first pick finds them. Upgrade then replaces
    // the base class's default capacity of 5 with the one for the stored level, 10 at level 0.
    FillSlots(stackContainer.Get());
    Subscribe();
    Upgrade();
}

void TruckBigForkLift::OnDestroy() {
    GameServices& services = GameServices::Of(world());
    services.Stacker(VehicleType::BigForkLift).Clear(*this);
    services.Subject(VehicleType::BigForkLift).Clear(*this);
    Unsubscribe();
}

void TruckBigForkLift::PositionCamera() {
    GameServices& services = GameServices::Of(world());
    if (cantVehicles < kNearFrom) {
        services.SwitchCamera(&CameraSwitch::CamPlayerOn);
    } else if (cantVehicles < kFarFrom) {
        services.SwitchCamera(&CameraSwitch::CamVehicleOn);
    } else {
        services.SwitchCamera(&CameraSwitch::CamVehicleFarOn);
    }
}

void TruckBigForkLift::Upgrade() {
    // A stored level past the table (an old or edited file) would read past it: it is held inside.
    Preferences& prefs = world().preferences();
    levelCapacity = kCapacityTrack.Load(prefs);
    levelSpeed = kSpeedTrack.Load(prefs);
    // GetIsFull and AddToStack read maxVehicles, not the level, so it has to be refreshed with it;
    // level 3 gives 22.
    maxVehicles = capacityValues[static_cast<size_t>(levelCapacity)];
}

const UpgradeTrack* TruckBigForkLift::Track(UpgradeStat stat) const {
    if (stat == UpgradeStat::Capacity) return &kCapacityTrack;
    return stat == UpgradeStat::Speed ? &kSpeedTrack : nullptr;
}

// Every stat other than Capacity yields the speed level, so Track is the method that tells whether
// a stat is supported.
int TruckBigForkLift::Level(UpgradeStat stat) const {
    return stat == UpgradeStat::Capacity ? levelCapacity : levelSpeed;
}

void TruckBigForkLift::Buy(UpgradeStat stat, bool isFree) {
    // Track returns null for other stats, and its result is dereferenced below.
    if (stat != UpgradeStat::Capacity && stat != UpgradeStat::Speed) return;
    // The big forklift shows the upgrade effect only, without the upgrade sound.
    if (Res::Instance) Res::Instance->SpawnFXUpgrade();
    int& level = stat == UpgradeStat::Capacity ? levelCapacity : levelSpeed;
    level = Track(stat)->Buy(world(), level, isFree, false);
    // Loads both levels from the preferences again, so after a purchase the stored level is the
    // one in effect.
    Upgrade();
}

}  // namespace wl
