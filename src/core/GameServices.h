#pragma once
// GameServices: the one place where the game's subsystems offer each other what they provide,
// owned by the world (a world module, made with the first call of Of and gone with the world).
//
// A provider fills its slot in Awake and clears it in OnDestroy:
//   GameServices::Of(world()).Subject(VehicleType::ForkLift).Set(*this, *this);
// A caller reads the slot and says what it does while it is empty:
//   if (AdvertPlayer* ads = GameServices::Of(world()).adverts.Get()) ads->ShowInterstitial();
//
// Slots: the boot scene's long-lived services (sound, adverts), the scene's services (the
// player, the lot, the map zone, the workers, a bonus lot, the level tasks), one stacking
// vehicle per VehicleType and one upgradable subject per VehicleType and per
// TriggerMachineType, plus the workers' upgrades. It also keeps the panels' memory.

#include "core/AdvertPlayer.h"
#include "core/BonusForkLift.h"
#include "core/BonusLot.h"
#include "core/CameraSwitch.h"
#include "core/Driver.h"
#include "core/EventsManager.h"
#include "core/LevelEnd.h"
#include "core/LevelTaskBoard.h"
#include "core/PanelMemory.h"
#include "core/SavedLot.h"
#include "core/ServiceSlot.h"
#include "core/SoundPlayer.h"
#include "core/StackingVehicle.h"
#include "core/UpgradeLedger.h"
#include "core/UpgradeSubject.h"
#include "core/WorkerFleet.h"
#include "platform/core/Assert.h"
#include "platform/core/WorldModule.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace wl {

class World;

class GameServices : public WorldModule {
public:
    using VehicleType = EventsManager::VehicleType;
    using TriggerMachineType = EventsManager::TriggerMachineType;

    /// The world's services (made on first use).
    static GameServices& Of(World& world);

    ServiceSlot<SoundPlayer> sound;
    ServiceSlot<AdvertPlayer> adverts;
    ServiceSlot<Driver> player;
    ServiceSlot<SavedLot> lot;
    ServiceSlot<LevelEnd> mapZone;
    ServiceSlot<WorkerFleet> workers;
    ServiceSlot<BonusLot> bonusLot;
    ServiceSlot<BonusForkLift> bonusForkLift;
    ServiceSlot<LevelTaskBoard> tasks;
    ServiceSlot<CameraSwitch> cameras;
    /// The hired workers' capacity and speed (the game controller sells them).
    ServiceSlot<UpgradeSubject> workerUpgrades;

    ServiceSlot<StackingVehicle>& Stacker(VehicleType vehicle) { return stackers_[Index(vehicle)]; }
    ServiceSlot<UpgradeSubject>& Subject(VehicleType vehicle) { return vehicleSubjects_[Index(vehicle)]; }
    ServiceSlot<UpgradeSubject>& Subject(TriggerMachineType machine) { return machineSubjects_[Index(machine)]; }

    PanelMemory panels;
    UpgradeLedger purchases;
    /// The last id handed to a bonus level's worker: ids keep growing while the app runs, so a
    /// stack never takes a pick meant for a worker of an earlier bonus level.
    int lastBonusWorkerId = 0;

    /// Plays a sound effect; silent while no sound player exists.
    void PlaySound(SoundEffect effect) const {
        if (SoundPlayer* player = sound.Get()) player->Play(effect);
    }
    /// Plays the sound of something happening at `position` (a worker's pick, a car crushed)
    /// only while the main camera sees that place: the game's sound is not positional, so a
    /// sound from off screen would belong to nothing the player sees. Without a camera nothing
    /// is seen, and it stays silent.
    void PlaySoundAt(SoundEffect effect, glm::vec3 position) const;
    /// A modal panel (an upgrade canvas, a popup) opens or goes; the joystick hides its ring
    /// while any is shown. A panel that is freed counts as gone.
    void ShowModal(Component& panel);
    void HideModal(const Component& panel);
    bool IsModalShown();

    /// The sound switch; on while no sound player exists.
    bool IsSoundOn() const {
        const SoundPlayer* player = sound.Get();
        return !player || player->IsSoundOn();
    }
    /// Switches to a virtual camera (CameraSwitch::CamPlayerOn...); nothing while no camera
    /// manager is in the scene.
    void SwitchCamera(void (CameraSwitch::*on)()) const {
        if (CameraSwitch* switcher = cameras.Get()) (switcher->*on)();
    }

private:
    template <typename Enum>
    static size_t Index(Enum value) {
        const size_t index = static_cast<size_t>(value);
        WL_ASSERT(index < 6, "GameServices: an enum value outside the bus's range");
        return index;
    }

    std::array<ServiceSlot<StackingVehicle>, 6> stackers_;
    std::array<ServiceSlot<UpgradeSubject>, 6> vehicleSubjects_;
    std::array<ServiceSlot<UpgradeSubject>, 4> machineSubjects_;
    std::vector<Ref<Component>> modals_;
};

}  // namespace wl
