/*
 * Chooses the view by writing priorities: each switch sets the five switchable cameras to 0 and
 * then raises one to kLive. Requests come from the bus handlers and the public calls, and two
 * flags carry state between them: whether the player is in the lot, and whether the far vehicle
 * camera was asked for last. The opening camera stays outside that set, so switches made during
 * the opening view take effect underneath it and show once its priority drops to 0.
 */
#include "vehicles/CamManager.h"

#include "core/GameServices.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/World.h"
#include "vehicles/Joystick.h"

namespace wl {

void CamManager::Awake() {
    Instance = this;
    GameServices::Of(world()).cameras.Set(*this, *this);
    for (const Ref<VirtualCamera>& camera : {camVehicle, camVehicleFar}) {
        if (VirtualCamera* live = camera.Get()) live->gameObject().SetActive(true);
    }
    // Subscribed now, not at start: the player spawns inside the lot, and the lot's volume
    // reports it in the scene's first physics step, before any start step runs.
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionAreaIsWrecklot.Subscribe<&CamManager::OnAreaIsWrecklot>(this);
        hub->ActionTriggerMachinesUpgradesEnters.Subscribe<&CamManager::OnTriggerMachinesUpgradesEnters>(this);
        hub->ActionTriggerMachinesUpgradesExit.Subscribe<&CamManager::OnTriggerMachinesUpgradesExit>(this);
        // OnDestroy unsubscribes only when this is set, so a run without a hub at creation has
        // nothing to undo.
        subscribed_ = true;
    }
}

void CamManager::Start() {
    following_ = FollowPlayer();
    CamPlayerOn();
    if (VirtualCamera* opening = camOpening.Get(); opening && openingSeconds > 0) {
        opening->priority = kOpening;
        openingLeft_ = openingSeconds;
    }
}

void CamManager::Update() {
    // A scene whose player comes later (a debug spawn) is followed once it exists.
    if (!following_) following_ = FollowPlayer();
    WatchOpening();
}

void CamManager::WatchOpening() {
    // Zero means no opening view is running, whether it has ended or was never started.
    if (openingLeft_ <= 0) return;
    openingLeft_ -= world().time().deltaTime();
    const Joystick* stick = Joystick::Instance.Get();
    // A missing joystick counts as not moving, so the view then lasts its full time.
    if (openingLeft_ > 0 && !(stick && stick->isPlayerMove)) return;
    openingLeft_ = 0;
    if (VirtualCamera* opening = camOpening.Get()) opening->priority = 0;
}

void CamManager::OnDestroy() {
    GameServices::Of(world()).cameras.Clear(*this);
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_) {
        hub->ActionAreaIsWrecklot.Unsubscribe<&CamManager::OnAreaIsWrecklot>(this);
        hub->ActionTriggerMachinesUpgradesEnters.Unsubscribe<&CamManager::OnTriggerMachinesUpgradesEnters>(this);
        hub->ActionTriggerMachinesUpgradesExit.Unsubscribe<&CamManager::OnTriggerMachinesUpgradesExit>(this);
    }
    subscribed_ = false;
}

bool CamManager::FollowPlayer() {
    GameObject* player = world().FindWithTag("MainCharacter");
    // The false result makes Update search again on the next frame; after a success the search
    // stops.
    if (!player) return false;
    for (const Ref<VirtualCamera>& camera : {camWrecklot, camVehicle, camVehicleFar, camCreative, camUpgrade}) {
        VirtualCamera* live = camera.Get();
        if (!live) continue;
        live->follow = player;
        live->lookAt = player;
        live->Snap();
    }
    return true;
}

void CamManager::ResetPriorities() {
    for (const Ref<VirtualCamera>& camera : {camWrecklot, camVehicle, camVehicleFar, camCreative, camUpgrade}) {
        if (VirtualCamera* live = camera.Get()) live->priority = 0;
    }
}

// Resetting first keeps two cameras from sharing kLive; if the wanted camera is missing, all five
// stay at 0.
void CamManager::Live(const Ref<VirtualCamera>& camera) {
    ResetPriorities();
    if (VirtualCamera* live = camera.Get()) live->priority = kLive;
}

void CamManager::CamPlayerOn() {
    if (!isCreativeCam) Live(camWrecklot);
}

void CamManager::CamUpgradeOn() {
    if (!isCreativeCam) Live(camUpgrade);
}

void CamManager::CamVehicleOn() {
    if (isCreativeCam) return;
    // Recorded even inside the lot, where the picture does not change, so that leaving the lot can
    // pick the right vehicle camera.
    _isCameraFar = false;
    if (!_isWrecklot) Live(camVehicle);
}

void CamManager::CamVehicleFarOn() {
    if (isCreativeCam) return;
    _isCameraFar = true;
    if (!_isWrecklot) Live(camVehicleFar);
}

void CamManager::CamCreativeOn() {
    isCreativeCam = true;
    Live(camCreative);
}

void CamManager::CamCreativeOff() {
    // Must be cleared first, because the switches called below return early while it is set.
    isCreativeCam = false;
    // Asking for the near vehicle camera alone would leave every camera at 0 inside the lot.
    if (_isWrecklot) {
        CamPlayerOn();
    } else if (_isCameraFar) {
        CamVehicleFarOn();
    } else {
        CamVehicleOn();
    }
}

void CamManager::PositionCamera(VehicleType vehicle, int stack) {
    switch (vehicle) {
        case VehicleType::ForkLift:
            // A stack of 31 asks for the near camera and 32 for the far one; inside the lot either
            // only updates the remembered choice.
            if (stack >= kForkLiftFarStack) {
                CamVehicleFarOn();
            } else {
                CamVehicleOn();
            }
            break;
        case VehicleType::BigForkLift:
            if (stack <= 5) {
                CamPlayerOn();
            } else if (stack <= 10) {
                CamVehicleOn();
            } else {
                CamVehicleFarOn();
            }
            break;
        case VehicleType::SuperForkLift: CamVehicleFarOn(); break;
        case VehicleType::ShredererTruck: CamVehicleOn(); break;
        case VehicleType::Walk:
        case VehicleType::Bulldozer: break;
    }
}

void CamManager::OnAreaIsWrecklot(bool inside) {
    // A repeated report must not switch again: a second "inside" would replace the upgrade camera
    // with the lot camera.
    if (inside == _isWrecklot) return;
    // Stored before switching, since the vehicle switches read it and would raise nothing on the
    // way out if it still said inside.
    _isWrecklot = inside;
    if (inside) {
        CamPlayerOn();
    } else if (_isCameraFar) {
        CamVehicleFarOn();
    } else {
        CamVehicleOn();
    }
}

void CamManager::OnTriggerMachinesUpgradesEnters(TriggerMachineType /*type*/) { CamUpgradeOn(); }

void CamManager::OnTriggerMachinesUpgradesExit(TriggerMachineType /*type*/) { CamPlayerOn(); }

}  // namespace wl
