/*
 * Runs the shredder truck's fuel clock and its three upgrade levels. Start and Buy both go through
 * Upgrade, which loads the levels from the preferences, picks the visible body and sets the tank.
 * From then on Update drains the tank while the player drives this truck, and the frame that takes
 * it below zero calls RunDry. The isOutOfFuel flag then blocks both a second RunDry and the fill
 * in Upgrade until Refuel clears it.
 */
#include "vehicles/TruckShredererCtrl.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "core/Res.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "vehicles/Joystick.h"

namespace wl {
namespace {

using VehicleType = EventsManager::VehicleType;

// Has 21 entries for fuel levels 0 to 20, so its length must stay in step with the track's top and
// with fuelValues.
constexpr std::array<int, 21> kFuelPrices{0,    50,   100,  150,  200,  250,  300,  350,  400,   500,  1000,
                                          2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 15000};
constexpr std::array<int, 11> kGrindPrices{0, 50, 100, 200, 500, 1500, 2000, 2500, 5000, 10000, 15000};
constexpr std::array<int, 11> kEarningsPrices{0, 100, 200, 400, 600, 1000, 2500, 5000, 10000, 15000, 20000};
constexpr UpgradeTrack kFuelTrack{{.key = "shredTruckFuel",
                                   .top = 20,
                                   .prices = kFuelPrices,
                                   .nextText = "Increase fuel to {0} gallons",
                                   .shownValues = TruckShredererCtrl::fuelValues,
                                   .fullText = "Full capacity"}};
// Sets no shownValues, since its text has no {0} to fill.
constexpr UpgradeTrack kGrindTrack{{.key = "shredTruckGrind",
                                    .top = 10,
                                    .prices = kGrindPrices,
                                    .nextText = "Increase grind power & speed by 5%",
                                    .fullText = "Full capacity"}};
constexpr UpgradeTrack kEarningsTrack{{.key = "shredTruckEarnings",
                                       .top = 10,
                                       .prices = kEarningsPrices,
                                       .nextText = "Increase pay to ${0} per vehicle",
                                       .shownValues = TruckShredererCtrl::earningsValues,
                                       .fullText = "Full earnings"}};
constexpr float kGrace = 2.0f;

// With no player registered the truck counts as not driven, so no fuel drains and the camera stays
// as it is.
bool IsDriven(World& world) {
    const Driver* player = GameServices::Of(world).player.Get();
    return player && player->CurrentVehicle() == VehicleType::ShredererTruck;
}

}  // namespace

void TruckShredererCtrl::Awake() {
    Instance = this;
    GameServices::Of(world()).Subject(VehicleType::ShredererTruck).Set(*this, *this);
}

void TruckShredererCtrl::Start() {
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionStopControlMachine.Subscribe<&TruckShredererCtrl::OnStopControlMachine>(this);
        subscribed_ = true;
    }
    Upgrade();
}

void TruckShredererCtrl::OnDestroy() {
    GameServices::Of(world()).Subject(VehicleType::ShredererTruck).Clear(*this);
    if (subscribed_ && EventsManager::Instance) {
        EventsManager::Instance->ActionStopControlMachine.Unsubscribe<&TruckShredererCtrl::OnStopControlMachine>(this);
    }
    subscribed_ = false;
}

void TruckShredererCtrl::Update() {
    if (!IsDriven(world())) return;
    const float dt = world().time().deltaTime();
    // Time on foot costs neither grace nor fuel, and getting out and back in does not renew the
    // grace. At fuel level 0 a full tank is 30 units: 2 s of grace, then about 30 s of driving.
    waitDelay -= dt;
    if (waitDelay > 0) return;
    fuelCurrent -= dt;
    if (fuelCurrent < 0 && !isOutOfFuel) RunDry();
}

void TruckShredererCtrl::RunDry() {
    // Set before the events go out, so a handler that leads back to Upgrade finds the tank already
    // marked dry and does not fill it.
    isOutOfFuel = true;
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->OnOutOfFuel();
        hub->OnVehicleChooser(VehicleType::Walk);
    }
    const AdvertPlayer* ads = GameServices::Of(world()).adverts.Get();
    if (ads && ads->IsRewardedReady() && Res::Instance) Res::Instance->PopupOutOfFuelUI();
    if (Joystick* joystick = Joystick::Instance.Get()) joystick->slowDown = false;
}

void TruckShredererCtrl::Refuel() {
    isOutOfFuel = false;
    waitDelay = kGrace;
    fuelCurrent = GetFuel();
}

void TruckShredererCtrl::PositionCamera() {
    GameServices::Of(world()).SwitchCamera(&CameraSwitch::CamVehicleOn);
}

void TruckShredererCtrl::OnStopControlMachine() {
    if (IsDriven(world())) PositionCamera();
}

// At earnings level 3 with a multiplier of 2 this gives 20 x 2 = 40; without a game controller the
// multiplier counts as 1, giving 20.
int TruckShredererCtrl::GetEarnings() const {
    const GameController* controller = GameController::Instance.Get();
    return earningsValues[static_cast<size_t>(levelEarnings)] * (controller ? controller->multiplier : 1);
}

void TruckShredererCtrl::Upgrade() {
    Preferences& prefs = world().preferences();
    levelFuel = kFuelTrack.Load(prefs);
    levelGrind = kGrindTrack.Load(prefs);
    levelEarnings = kEarningsTrack.Load(prefs);
    for (const Ref<GameObject>& body : levelContainer) {
        if (GameObject* object = body.Get()) object->SetActive(false);
    }
    // Every body is off by now, so a grind level past the end of the list shows none: level 10
    // needs an eleventh entry.
    if (levelGrind < static_cast<int>(levelContainer.size())) {
        if (GameObject* body = levelContainer[static_cast<size_t>(levelGrind)].Get()) body->SetActive(true);
    }
    // On a dry tank only fuelMax follows the new level; fuelCurrent waits for Refuel.
    if (!isOutOfFuel) fuelCurrent = GetFuel();
    fuelMax = GetFuel();
}

const UpgradeTrack* TruckShredererCtrl::Track(UpgradeStat stat) const {
    switch (stat) {
        case UpgradeStat::Fuel:
            return &kFuelTrack;
        case UpgradeStat::Grind:
            return &kGrindTrack;
        case UpgradeStat::Earnings:
            return &kEarningsTrack;
        default:
            return nullptr;
    }
}

int TruckShredererCtrl::Level(UpgradeStat stat) const {
    switch (stat) {
        case UpgradeStat::Fuel:
            return levelFuel;
        case UpgradeStat::Grind:
            return levelGrind;
        case UpgradeStat::Earnings:
            return levelEarnings;
        default:
            return 0;
    }
}

void TruckShredererCtrl::Buy(UpgradeStat stat, bool isFree) {
    const UpgradeTrack* track = Track(stat);
    if (!track) return;
    if (Res::Instance) Res::Instance->SpawnFXUpgrade();
    // Track has returned null for any other stat, so the last branch can only mean earnings.
    int& level = stat == UpgradeStat::Fuel ? levelFuel : (stat == UpgradeStat::Grind ? levelGrind : levelEarnings);
    level = track->Buy(world(), level, isFree);
    Upgrade();
}

}  // namespace wl
