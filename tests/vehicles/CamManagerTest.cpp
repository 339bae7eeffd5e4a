/*
 * Tests how the camera manager makes one of its five switched virtual cameras live by giving it
 * the live priority and the others 0. Requests arrive as direct calls or as bus events for the lot
 * area and the upgrade zones. The outcome depends on where the player is, which vehicle and stack
 * height were last reported, and whether the creative view is on. Live reads the result back as a
 * camera name.
 */
#include "vehicles/CamManager.h"

#include "platform/camera/VirtualCamera.h"
#include "support/WorldFixture.h"

#include <string>

namespace wl::test {
namespace {

using VehicleType = EventsManager::VehicleType;
using TriggerMachineType = EventsManager::TriggerMachineType;

class CamManagerTest : public WorldFixture {
protected:
    // The bus and the tagged player exist before the manager starts, since it reacts to the bus
    // and aims its cameras at the player.
    CamManagerTest() {
        Spawn<EventsManager>("EventsManager");
        player = &world().CreateObject("Player");
        player->tag = "MainCharacter";
        VirtualCamera* cameras[5];
        const char* names[5] = {"CamWrecklot", "CamVehicle", "CamVehicleFar", "CamCreative", "CamUpgrade"};
        for (int i = 0; i < 5; ++i) cameras[i] = &Spawn<VirtualCamera>(names[i]);
        manager = &Spawn<CamManager>("CamManager", [&](CamManager& m) {
            m.camWrecklot = cameras[0];
            m.camVehicle = cameras[1];
            m.camVehicleFar = cameras[2];
            m.camCreative = cameras[3];
            m.camUpgrade = cameras[4];
        });
        RunFrames(1);
    }

    /// The one camera at the live priority, by name; "none" or "several" otherwise.
    std::string Live() const {
        std::string live = "none";
        int count = 0;
        for (const Ref<VirtualCamera>& camera :
             {manager->camWrecklot, manager->camVehicle, manager->camVehicleFar, manager->camCreative, manager->camUpgrade}) {
            if (camera->priority == CamManager::kLive) {
                live = camera->gameObject().name;
                ++count;
            } else {
                // A camera that is not live has to be at exactly 0, not merely lower, so a
                // half-finished switch fails here even when the returned name is right.
                EXPECT_EQ(camera->priority, 0);
            }
        }
        return count > 1 ? "several" : live;
    }
    void Area(bool inside) { EventsManager::Instance->OnAreaIsWrecklot(inside); }

    GameObject* player = nullptr;
    CamManager* manager = nullptr;
};

TEST_F(CamManagerTest, StartFollowsThePlayerWithTheLotCamera) {
    EXPECT_EQ(Live(), "CamWrecklot");
    EXPECT_EQ(manager->camVehicleFar->follow.Get(), player);
    EXPECT_EQ(manager->camUpgrade->lookAt.Get(), player);
    EXPECT_EQ(CamManager::Instance.Get(), manager);
}

TEST_F(CamManagerTest, TheOpeningViewOutranksTheLotCameraForItsSecondsThenHandsOver) {
    VirtualCamera& opening = Spawn<VirtualCamera>("CamOpening");
    // This second manager shares the fixture's lot camera, so Live can still read that camera
    // through the first manager. The opening camera is not among the five that Live checks.
    CamManager& withOpening = Spawn<CamManager>("WithOpening", [&](CamManager& m) {
        m.camWrecklot = manager->camWrecklot;
        m.camOpening = &opening;
        m.openingSeconds = 1.0f;
    });
    RunFrames(1);
    EXPECT_EQ(opening.priority, CamManager::kOpening);
    EXPECT_GT(CamManager::kOpening, CamManager::kLive);
    EXPECT_EQ(withOpening.camWrecklot->priority, CamManager::kLive) << "the switches go on beneath it";
    RunFor(0.5);
    EXPECT_EQ(opening.priority, CamManager::kOpening);
    RunFor(0.6);
    EXPECT_EQ(opening.priority, 0);
    EXPECT_EQ(Live(), "CamWrecklot");
}

TEST_F(CamManagerTest, TheThirtySecondVehicleInTheLotKeepsTheLotCameraAndLeavingMakesTheFarOneLive) {
    Area(true);
    // The forklift's far camera starts at 32 vehicles. Inside the lot the request is only
    // remembered, and leaving the lot applies it.
    manager->PositionCamera(VehicleType::ForkLift, 31);
    manager->PositionCamera(VehicleType::ForkLift, 32);
    EXPECT_EQ(Live(), "CamWrecklot");
    Area(false);
    EXPECT_EQ(Live(), "CamVehicleFar");
    manager->PositionCamera(VehicleType::ForkLift, 31);
    EXPECT_EQ(Live(), "CamVehicle") << "unloading below 32 outside the lot";
    Area(true);
    EXPECT_EQ(Live(), "CamWrecklot");
}

TEST_F(CamManagerTest, EachVehicleAsksForItsCameraByStackHeight) {
    struct Case {
        VehicleType vehicle;
        int stack;
        const char* live;
    };
    // The big forklift's rows sit on both sides of its limits: the lot camera up to 5, the vehicle
    // camera from 6 to 10 and the far one from 11.
    const Case cases[] = {
        {VehicleType::ForkLift, 0, "CamVehicle"},       {VehicleType::ForkLift, 32, "CamVehicleFar"},
        {VehicleType::BigForkLift, 5, "CamWrecklot"},   {VehicleType::BigForkLift, 6, "CamVehicle"},
        {VehicleType::BigForkLift, 10, "CamVehicle"},   {VehicleType::BigForkLift, 11, "CamVehicleFar"},
        {VehicleType::SuperForkLift, 1, "CamVehicleFar"}, {VehicleType::ShredererTruck, 40, "CamVehicle"},
    };
    Area(false);
    for (const Case& c : cases) {
        // Resets the camera, since neighbouring rows can expect the same one: the big forklift's
        // 10 could otherwise pass on what its 6 left behind.
        manager->CamPlayerOn();
        manager->PositionCamera(c.vehicle, c.stack);
        EXPECT_EQ(Live(), c.live) << static_cast<int>(c.vehicle) << " with " << c.stack;
    }
}

TEST_F(CamManagerTest, UpgradeZonesTakeTheUpgradeCameraAndLeavingReturnsToTheLotCameraAnywhere) {
    Area(false);
    manager->CamVehicleOn();
    EventsManager::Instance->OnTriggerMachinesUpgradesEnters(TriggerMachineType::Upgrades);
    EXPECT_EQ(Live(), "CamUpgrade");
    EventsManager::Instance->OnTriggerMachinesUpgradesExit(TriggerMachineType::Upgrades);
    EXPECT_EQ(Live(), "CamWrecklot");
}

TEST_F(CamManagerTest, TheSameAreaTwiceSwitchesOnlyOnce) {
    Area(true);
    // Moves off the lot camera so that a repeated event, if it were acted on, would show by
    // bringing that camera back.
    manager->CamUpgradeOn();
    Area(true);
    EXPECT_EQ(Live(), "CamUpgrade");
}

TEST_F(CamManagerTest, TheCreativeViewFreezesEveryOtherSwitchAndLeavesToThePlacesCamera) {
    Area(false);
    manager->CamVehicleFarOn();
    manager->CamCreativeOn();
    manager->CamPlayerOn();
    manager->CamUpgradeOn();
    // This request is dropped for good: 3 vehicles would ask for CamVehicle, yet CamVehicleFar
    // comes back at the end. The area change below is remembered, as the first CamCreativeOff
    // lands on the lot camera.
    manager->PositionCamera(VehicleType::ForkLift, 3);
    Area(true);
    EventsManager::Instance->OnTriggerMachinesUpgradesEnters(TriggerMachineType::Smasher);
    EXPECT_EQ(Live(), "CamCreative");
    manager->CamCreativeOff();
    EXPECT_EQ(Live(), "CamWrecklot") << "inside the lot, never every camera at 0";
    Area(false);
    manager->CamCreativeOn();
    manager->CamCreativeOff();
    EXPECT_EQ(Live(), "CamVehicleFar") << "the vehicle camera the stack last asked for";
}

}  // namespace
}  // namespace wl::test
