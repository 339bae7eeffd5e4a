#pragma once
// JunkFixture: a level's frame for the lot's cars and machines: the bus, a game controller whose
// end-of-level watch never fires, the player on foot, the forklift and the joystick, and a log of
// the bus events the cars raise.

#include "support/ServiceFakes.h"
#include "support/WorldFixture.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "junk/CarPicker.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "vehicles/Joystick.h"
#include "vehicles/PlayerCtrl.h"
#include "vehicles/TruckForkLift.h"

#include <tuple>
#include <vector>

namespace wl::test {

class JunkBusLog : public Component {
public:
    std::vector<std::tuple<int, CarType, int>> picks;
    int junkDestroyed = 0;

    void Start() override {
        EventsManager::Instance->ActionAddVehicleToTruck.Subscribe(this, &JunkBusLog::OnPick);
        EventsManager::Instance->ActionCarJunkDestroyed.Subscribe(this, &JunkBusLog::OnJunkDestroyed);
    }
    void OnDestroy() override {
        if (!EventsManager::Instance) return;
        EventsManager::Instance->ActionAddVehicleToTruck.Unsubscribe(this, &JunkBusLog::OnPick);
        EventsManager::Instance->ActionCarJunkDestroyed.Unsubscribe(this, &JunkBusLog::OnJunkDestroyed);
    }
    void OnPick(int color, CarType type, int truckID) { picks.emplace_back(color, type, truckID); }
    void OnJunkDestroyed() { ++junkDestroyed; }
};

class JunkFixture : public WorldFixture {
protected:
    JunkFixture() {
        Spawn<EventsManager>("EventsManager");
        bus = &Spawn<JunkBusLog>("BusLog");
        WatchPulses(world(), [this](HapticPulse pulse) { ++(pulse == HapticPulse::Light ? lightPulses : mediumPulses); });
        sound = &Spawn<SoundLog>("SoundLog");
        sound->onPlay = [this](SoundEffect effect) {
            if (effect == SoundEffect::GrabVehicle) ++grabSounds;
        };
    }

    /// The level's controller (started), the player on foot, the forklift and the joystick.
    void Level() {
        controller = &Spawn<GameController>("GameController", [](GameController& c) { c.waitForLoading = 1e9f; });
        player = &Spawn<PlayerCtrl>("Player");
        player->gameObject().tag = "MainCharacter";
        forkLift = &Spawn<TruckForkLift>("ForkLift");
        joystick = &Spawn<Joystick>("Joystick");
        RunFrames(1);
    }

    /// A started lot car.
    CarPicker& LotCar(int color = 3, CarType type = CarType::Standard, glm::vec3 position = {0, 0, 0}) {
        CarPicker& car = Spawn<CarPicker>("Car", [&](CarPicker& c) {
            c.isWrecklot = true;
            c.colorID = color;
            c.carType = type;
            c.transform().SetPosition(position);
        });
        RunFrames(1);
        return car;
    }

    /// An object carrying a collider with `tag`, for contacts delivered by hand.
    Collider& Other(const std::string& tag) {
        GameObject& object = world().CreateObject(tag);
        object.tag = tag;
        return object.AddComponent<Collider>(ColliderDef{.isTrigger = tag == "StackerWorker"});
    }
    static Collision Touch(Collider& other) { return Collision{.collider = &other}; }

    JunkBusLog* bus = nullptr;
    GameController* controller = nullptr;
    PlayerCtrl* player = nullptr;
    TruckForkLift* forkLift = nullptr;
    Joystick* joystick = nullptr;
    SoundLog* sound = nullptr;
    int lightPulses = 0;
    int mediumPulses = 0;
    int grabSounds = 0;
};

}  // namespace wl::test
