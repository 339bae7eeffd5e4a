#pragma once
// EventsManager: the game's one message hub, a long-lived service of the boot scene.
//
// Components subscribe when they start and unsubscribe when they are destroyed:
//   EventsManager::Instance->ActionCashChanged.Subscribe<&UIGameUI::OnCashChanged>(this);
// and raise through the On... operations:
//   EventsManager::Instance->OnCashChanged();
// Every handler runs synchronously, in subscription order (see Event.h for the raise rules).
// A later hub (a scene that carries a second copy) destroys itself and the first stays in use.

#include "core/CarType.h"
#include "core/Event.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace wl {

class EventsManager : public Component {
public:
    enum class VehicleType : int32_t { Walk = 0, ForkLift = 1, ShredererTruck = 2, BigForkLift = 3, Bulldozer = 4, SuperForkLift = 5 };
    enum class TriggerMachineType : int32_t { Upgrades = 0, Smasher = 1, Iman = 2, Destroyer = 3 };
    enum class MachineType : int32_t { ImanShreder = 0 };
    enum class PowerUpType : int32_t { Speed = 0 };

    static inline Ref<EventsManager> Instance;

    // The events, in declaration order.
    Event<> ActionCapacityFull;
    Event<> ActionCashChanged;
    Event<VehicleType> ActionVehicleChooser;
    Event<int, CarType, int> ActionAddVehicleToTruck;  // colour id, model type, truck id (0: the player)
    Event<TriggerMachineType> ActionTriggerMachinesEnters;
    Event<TriggerMachineType> ActionTriggerMachinesExit;
    Event<> ActionTriggerWorkerEnters;
    Event<> ActionTriggerWorkerExit;
    Event<TriggerMachineType> ActionTriggerMachinesUpgradesEnters;
    Event<TriggerMachineType> ActionTriggerMachinesUpgradesExit;
    Event<VehicleType> ActionTriggerVehicleEnters;
    Event<> ActionTriggerVehicleExit;
    Event<> ActionStopControlMachine;
    Event<> ActionStartUnloading;
    Event<> ActionStopUnloading;
    Event<MachineType> ActionGetMachine;
    Event<> ActionOutOfFuel;
    Event<> ActionAdsSdkReady;
    Event<bool> ActionRewardedEnded;
    Event<bool> ActionAreaIsWrecklot;
    Event<PowerUpType> ActionPowerUpRewarded;
    Event<PowerUpType> ActionPowerUpEnded;
    Event<> ActionCarJunkDestroyed;
    Event<> ActionTriggerBonusLevelExit;
    Event<> ActionBonusCashTaken;
    Event<> ActionTaskStatusChanged;

    // Raises, one per event.
    void OnCapacityFull() { ActionCapacityFull.Raise(); }
    void OnCashChanged() { ActionCashChanged.Raise(); }
    void OnVehicleChooser(VehicleType vehicle) { ActionVehicleChooser.Raise(vehicle); }
    void OnAddVehicleToTruck(int color, CarType type, int characterID) { ActionAddVehicleToTruck.Raise(color, type, characterID); }
    void OnTriggerMachinesEnters(TriggerMachineType type) { ActionTriggerMachinesEnters.Raise(type); }
    void OnTriggerMachinesExit(TriggerMachineType type) { ActionTriggerMachinesExit.Raise(type); }
    void OnTriggerWorkerEnters() { ActionTriggerWorkerEnters.Raise(); }
    void OnTriggerWorkerExit() { ActionTriggerWorkerExit.Raise(); }
    void OnTriggerMachinesUpgradesEnters(TriggerMachineType type) { ActionTriggerMachinesUpgradesEnters.Raise(type); }
    void OnTriggerMachinesUpgradesExit(TriggerMachineType type) { ActionTriggerMachinesUpgradesExit.Raise(type); }
    void OnTriggerVehicleEnters(VehicleType vehicleType) { ActionTriggerVehicleEnters.Raise(vehicleType); }
    void OnTriggerVehicleExit() { ActionTriggerVehicleExit.Raise(); }
    void OnStopControlMachine() { ActionStopControlMachine.Raise(); }
    void OnStartUnloading() { ActionStartUnloading.Raise(); }
    void OnStopUnloading() { ActionStopUnloading.Raise(); }
    void OnGetMachine(MachineType type) { ActionGetMachine.Raise(type); }
    void OnOutOfFuel() { ActionOutOfFuel.Raise(); }
    void OnAdsSdkReady() { ActionAdsSdkReady.Raise(); }
    void OnRewardedEnded(bool isRewarded) { ActionRewardedEnded.Raise(isRewarded); }
    /// The one raise that logs: "True" or "False", then the event.
    void OnAreaIsWrecklot(bool isWrecklot);
    void OnPowerUpRewarded(PowerUpType type) { ActionPowerUpRewarded.Raise(type); }
    void OnPowerUpEnded(PowerUpType type) { ActionPowerUpEnded.Raise(type); }
    void OnCarJunkDestroyed() { ActionCarJunkDestroyed.Raise(); }
    void OnTriggerBonusLevelExit() { ActionTriggerBonusLevelExit.Raise(); }
    void OnBonusCashTaken() { ActionBonusCashTaken.Raise(); }
    void OnTaskStatusChanged() { ActionTaskStatusChanged.Raise(); }

    void Awake() override;
};

}  // namespace wl
