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
// The opening view: a level opens on a fixed view over the player's start, the vehicle pads and
// the machines (camOpening, above the live priority), so the player sees the whole work corner
// before the follow camera takes over. It hands over after openingSeconds, or at once when the
// player starts to move; the brain blends the two, so the view eases down onto the player.
//
// Scene-given: the five cameras; camOpening is optional.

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
    /// Above kLive: the opening view outranks whatever the switches chose while it lasts.
    static constexpr int kOpening = kLive + 1;

    Ref<VirtualCamera> camWrecklot;
    Ref<VirtualCamera> camVehicle;
    Ref<VirtualCamera> camVehicleFar;
    Ref<VirtualCamera> camCreative;
    Ref<VirtualCamera> camUpgrade;
    Ref<VirtualCamera> camOpening;
    float openingSeconds = 2.5f;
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
    /// Ends the opening view once its time is up or the player moves.
    void WatchOpening();
    bool subscribed_ = false;
    float openingLeft_ = 0;
    bool following_ = false;
};

}  // namespace wl
