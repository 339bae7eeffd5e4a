/*
 * Puts the player on a forklift in a bonus lot and follows vehicles from the forks into a smasher.
 * The fixture wires seat, containers, player, forklift and machine, then chooses the forklift
 * through the event bus, so every test starts with it chosen. Loading also goes through the bus,
 * while unloading is started and stopped by calling the forklift's zone handlers. The lot counter,
 * the stack and the smasher's lists are then compared after measured waits.
 */
#include "bonus/BonusTruckForkLift.h"

#include "bonus/BonusAForkliftChooser.h"
#include "bonus/BonusAStatus.h"
#include "bonus/BonusFixture.h"
#include "bonus/BonusJoystick.h"
#include "bonus/BonusMachineSmasher.h"
#include "bonus/BonusPlayerController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/input/PointerEvent.h"
#include "platform/physics/Collider.h"
#include "vehicles/Character.h"

namespace wl {
namespace {

class BonusForkLiftTest : public test::BonusFixture {
protected:
    BonusForkLiftTest() {
        GameObject& seat = world().CreateObject("Character");
        character = &seat.AddComponent<Character>();
        for (GameObject** container : {&small, &medium, &large}) {
            *container = &world().CreateObject("Container");
            // With 80 slots per container even the largest capacity tested, 75, has a slot for
            // each vehicle.
            for (int i = 0; i < 80; ++i) world().CreateObject("Slot", &(*container)->transform());
        }
        player = &Spawn<BonusPlayerController>("Player", [this](BonusPlayerController& p) {
            p.character = character;
            p.gameObject().tag = "MainCharacter";
        });
        forkLift = &Spawn<BonusTruckForkLift>("ForkLift", [this](BonusTruckForkLift& f) {
            f.stackContainer = small;
            f.stackContainerLvl2 = medium;
            f.stackContainerLvl3 = large;
        });
        smasher = &Spawn<BonusMachineSmasher>("Smasher");
        // The frame comes before the choice, so player and forklift have been through a frame when
        // the event arrives.
        RunFrames(1);
        EventsManager::Instance->OnVehicleChooser(EventsManager::VehicleType::ForkLift);
    }
    // Offers vehicles one by one, without checking that they fit; the forklift drops what exceeds
    // its capacity. The last argument, 0, addresses the player's stack, whereas workers use their
    // own ids from 1 up.
    void Load(int vehicles) {
        for (int i = 0; i < vehicles; ++i) EventsManager::Instance->OnAddVehicleToTruck(i % 2, CarType::Truck, 0);
    }

    Character* character = nullptr;
    GameObject* small = nullptr;
    GameObject* medium = nullptr;
    GameObject* large = nullptr;
    BonusPlayerController* player = nullptr;
    BonusTruckForkLift* forkLift = nullptr;
    BonusMachineSmasher* smasher = nullptr;
};

TEST_F(BonusForkLiftTest, CapacityStepsChooseTheLoadTheContainerAndTheSeat) {
    struct Case {
        int step;
        int capacity;
        int container;  // 0, 1, 2
        glm::vec3 seat;
    };
    // Steps 15 and 16 sit on either side of the change to the large container, at 50 and 57
    // vehicles. Step 99 lies past the table and gives its last capacity, 75.
    const Case cases[] = {{0, 5, 0, {0, -1.32f, 1.1f}},      {11, 20, 1, {0, -0.531f, 0.352f}},
                          {12, 26, 1, {0, -0.531f, 0.352f}}, {15, 50, 1, {0, -0.531f, 0.352f}},
                          {16, 57, 2, {0, 0.43f, -0.1f}},    {99, 75, 2, {0, 0.43f, -0.1f}}};
    for (const Case& c : cases) {
        // The first argument is the capacity step and the second the speed step; -1 stands in for
        // the one a call is not about.
        forkLift->Upgrade(c.step, -1);
        EXPECT_EQ(forkLift->GetCapacity(), c.capacity) << "step " << c.step;
        const GameObject* shown[] = {small, medium, large};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[i]->activeSelf(), i == c.container) << "step " << c.step;
        EXPECT_EQ(character->transform().localPosition(), c.seat) << "step " << c.step;
    }
    forkLift->Upgrade(-1, 40);
    EXPECT_FLOAT_EQ(forkLift->GetSpeed(), 15.0f) << "held at the table's end";
}

TEST_F(BonusForkLiftTest, AFullStackTakesNoMoreAndThirtyTwoSwitchToTheFarCamera) {
    VirtualCamera& nearView = Spawn<VirtualCamera>("CamVehicle");
    VirtualCamera& farView = Spawn<VirtualCamera>("CamVehicleFar");
    forkLift->camVehicle = &nearView;
    forkLift->camVehicleFar = &farView;
    Load(9);
    EXPECT_EQ(forkLift->GetVehicles(), 5);
    forkLift->Upgrade(13, -1);  // 32
    // The 5 vehicles already loaded survive the upgrade, so this makes 31, one short of the
    // switch.
    Load(26);
    EXPECT_GT(nearView.priority, farView.priority);
    // Four more are offered but one fits, which both fills the stack at 32 and reaches the camera
    // limit.
    Load(4);
    EXPECT_EQ(forkLift->GetVehicles(), 32);
    EXPECT_GT(farView.priority, nearView.priority) << "the far camera from 32 on the forks";
}

TEST_F(BonusForkLiftTest, LeavingTheZoneKeepsTheRestAndComingBackResumesAfterAPause) {
    forkLift->Upgrade(5, -1);  // 10
    Load(10);
    lot->cantVehicles = 10;
    forkLift->OnForkliftEntersSmasher(*smasher);
    RunFor(0.31);
    EXPECT_EQ(forkLift->GetVehicles(), 9) << "0.3 s, then the first";
    // At 0.72 s in the zone, vehicles have left at 0.3, 0.5 and 0.7 s, so 10 - 3 = 7 remain.
    RunFor(0.41);
    EXPECT_EQ(forkLift->GetVehicles(), 7) << "one every 0.2 s";
    forkLift->OnForkliftExitSmasher();
    RunFor(1.0);
    EXPECT_EQ(forkLift->GetVehicles(), 7);
    forkLift->OnForkliftEntersSmasher(*smasher);
    RunFor(0.25);
    EXPECT_EQ(forkLift->GetVehicles(), 7) << "re-entering waits 0.3 s again";
    // The last of the 7 leaves 0.3 + 6 * 0.2 = 1.5 s after re-entry, well within the 2.25 s run.
    RunFor(2.0);
    EXPECT_EQ(forkLift->GetVehicles(), 0);
    // Vehicles the smasher has finished leave both its count and its list, so the list size plus
    // those finished must give back the 10 delivered.
    EXPECT_EQ(smasher->vehicleColors.size() + (10 - smasher->cantVehicles), 10u) << "every vehicle listed or finished";
    EXPECT_EQ(lot->cantVehicles, 0);
}

TEST_F(BonusForkLiftTest, JoystickDividesTheSpeedOnTouchDownAndRecoversInAboutAFifthOfASecond) {
    BonusJoystick& joystick = Spawn<BonusJoystick>("Joystick");
    RunFrames(1);
    PointerEvent down;
    down.pointerId = 1;
    joystick.OnPointerDown(down);
    EXPECT_FLOAT_EQ(joystick.speedReduction, 3.5f);
    // The divisor is then about 3.5 - 6 * 0.40 = 1.1. It reaches its floor of 1 after 2.5 / 6,
    // roughly 0.42 s.
    RunFor(0.40);
    EXPECT_GT(joystick.speedReduction, 1.0f);
    RunFor(0.05);
    EXPECT_FLOAT_EQ(joystick.speedReduction, 1.0f) << "falls by 6 a second";
    joystick.HardSlowDown();
    // In 0.1 s the divisor can recover by 0.6 at most, so a fresh start from 3.5 would still stand
    // at 2.9 here.
    RunFor(0.1);
    EXPECT_FLOAT_EQ(joystick.speedReduction, 1.0f);
}

TEST_F(BonusForkLiftTest, StationAppliesTheStageReachedWhenTaken) {
    lot->cantVehicles = 100;
    BonusAStatus& status = Spawn<BonusAStatus>("Status");
    BonusAForkliftChooser& station =
        Spawn<BonusAForkliftChooser>("Station", [&](BonusAForkliftChooser& s) { s.bonusAStatus = &status; });
    RunFor(0.6);
    GameObject& walker = world().CreateObject("Walker");
    walker.tag = "MainCharacter";
    Collider& body = walker.AddComponent<Collider>();
    // No stage has been reached yet, so walking in must leave the capacity at its starting 5.
    station.OnTriggerEnter(body);
    EXPECT_EQ(forkLift->GetCapacity(), 5);
    // With 15 of 100 gone the cleared share is 0.15, so the station must move up two stages within
    // a single frame.
    lot->cantVehicles = 85;  // past 0.02 and 0.1 in one go
    RunFrames(1);
    EXPECT_EQ(station.currentLevel, 2);
    EXPECT_TRUE(station.isReady);
    station.OnTriggerEnter(body);
    EXPECT_EQ(forkLift->levelCapacity, station.levels[2]);
    EXPECT_FALSE(station.isReady);
}

}  // namespace
}  // namespace wl
