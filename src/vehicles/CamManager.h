#pragma once
// CamManager: picks the scene's live virtual camera by priority, exactly one at kLive and the
// rest at 0. Inside the lot the lot camera is live whatever the stack asks for; outside it the
// near or far vehicle camera the stack last asked for; at upgrade zones the upgrade camera. The
// creative view, while on, freezes every other switch.
//
// Creation: subscribes to the bus (ActionAreaIsWrecklot, ActionTriggerMachinesUpgradesEnters /
// Exit), so the lot's report of a player who starts inside it is not missed. Start: follows and
// aims every camera at the player ("MainCharacter"; looked for again each frame until one
// exists), then the lot camera. Driven only by the calls below and the bus; nothing polls.
//
// Scene-given: the five cameras.

#include "core/CameraSwitch.h"
#include "core/EventsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class VirtualCamera;

class CamManager : public Component, public CameraSwitch {
public:
    using VehicleType = EventsManager::VehicleType;
    using TriggerMachineType = EventsManager::TriggerMachineType;

    static inline Ref<CamManager> Instance;
    static constexpr int kLive = 11;
    /// The forklift's stack from which the far camera shows it whole.
    static constexpr int kForkLiftFarStack = 32;

    Ref<VirtualCamera> camWrecklot;
    Ref<VirtualCamera> camVehicle;
    Ref<VirtualCamera> camVehicleFar;
    Ref<VirtualCamera> camCreative;
    Ref<VirtualCamera> camUpgrade;
    bool isCreativeCam = false;
    bool _isWrecklot = false;
    bool _isCameraFar = false;

    // CameraSwitch (GameServices::cameras): what the vehicles and pads ask for.
    void CamPlayerOn() override;
    void CamUpgradeOn() override;
    void CamVehicleOn() override;
    void CamVehicleFarOn() override;
    void CamCreativeOn();
    /// Back to the camera the player's place calls for: the lot camera inside the lot, else the
    /// vehicle camera the stack last asked for.
    void CamCreativeOff();
    /// The camera a vehicle's stack of `stack` asks for: the forklift far from kForkLiftFarStack,
    /// the big forklift the lot camera up to 5, near up to 10, far above; the super forklift
    /// always far; the shredder always near.
    void PositionCamera(VehicleType vehicle, int stack);

    void OnAreaIsWrecklot(bool inside);
    void OnTriggerMachinesUpgradesEnters(TriggerMachineType type);
    void OnTriggerMachinesUpgradesExit(TriggerMachineType type);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ResetPriorities();
    void Live(const Ref<VirtualCamera>& camera);
    bool FollowPlayer();
    bool subscribed_ = false;
    bool following_ = false;
};

}  // namespace wl
