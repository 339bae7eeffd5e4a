/*
 * Covers automatic workers that gather vehicles on their own stack and empty it into the smasher.
 * A worker consists of a truck that holds an id, a stacker that shares it and a forklift that the
 * stacker points to. Pick events on the bus carry an id, and the stacker accepts those that match
 * its own. The tests follow ids across scene loads, the stack's limit and unloading pace, and a
 * picker's refusal when the fork is full.
 */
#include "bonus/BonusWorkerTruck.h"

#include "bonus/BonusCarPicker.h"
#include "bonus/BonusFixture.h"
#include "bonus/BonusMachineSmasher.h"
#include "bonus/BonusWorkerForklift.h"
#include "bonus/BonusWorkerStackerID.h"
#include "platform/physics/Collider.h"

#include <vector>

namespace wl {
namespace {

class BonusWorkerTest : public test::BonusFixture {
protected:
    // A worker as a scene builds it: the truck, its forklift and the stacker carrying the id.
    static BonusWorkerTruck& Worker(World& world) {
        World::BuildScope build(world);
        GameObject& root = world.CreateObject("Worker");
        // The forklift is added before the stacker and the stacker before the truck, since each of
        // the later two is given a pointer to the one before.
        BonusWorkerForklift& forklift = root.AddComponent<BonusWorkerForklift>();
        GameObject& fork = world.CreateObject("Fork", &root.transform());
        fork.tag = "StackerWorker";
        fork.AddComponent<Collider>(ColliderDef{.isTrigger = true});
        BonusWorkerStackerID& stacker = fork.AddComponent<BonusWorkerStackerID>();
        stacker.workerForklift = &forklift;
        BonusWorkerTruck& truck = root.AddComponent<BonusWorkerTruck>();
        truck.workerStackerID = &stacker;
        return truck;
    }
};

TEST_F(BonusWorkerTest, WorkerIdsKeepGrowingAcrossBonusLevels) {
    const auto scene = [](World& w) {
        Worker(w);
        Worker(w);
    };
    world().scenes().Register("BonusA", scene);
    world().scenes().Register("BonusB", scene);
    std::vector<int> ids;
    for (const char* name : {"BonusA", "BonusB", "BonusA"}) {
        world().LoadScene(name);
        RunFrames(2);
        for (const auto& object : world().objects()) {
            if (const BonusWorkerTruck* worker = object->GetComponent<BonusWorkerTruck>()) {
                ids.push_back(worker->TruckID());
                EXPECT_EQ(worker->workerStackerID->GetTruckID(), worker->TruckID());
            }
        }
    }
    // Three loads with two workers each give six ids. Loading BonusA again does not restart the
    // count, so an id never comes back within the test.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(BonusWorkerTest, StackTakesOnlyItsOwnIdUpToTwentyFiveAndUnloadsIntoTheSmasher) {
    BonusMachineSmasher& smasher = Spawn<BonusMachineSmasher>("Smasher");
    BonusWorkerTruck& truck = Worker(world());
    // The frame must pass before anything is loaded; until then the stack still has its
    // construction limit of 20.
    RunFrames(1);
    BonusWorkerStackerID& stacker = *truck.workerStackerID;
    const int id = truck.TruckID();
    EventsManager& hub = *EventsManager::Instance;
    hub.OnAddVehicleToTruck(1, CarType::Van, 0);
    // A neighbouring id checks that matching is exact and not merely a test for being non-zero.
    hub.OnAddVehicleToTruck(1, CarType::Van, id + 1);
    EXPECT_EQ(stacker.GetCantVehicles(), 0) << "the player's and another worker's picks";
    for (int i = 0; i < 30; ++i) hub.OnAddVehicleToTruck(i % 2, CarType::Sport, id);
    EXPECT_EQ(stacker.GetCantVehicles(), 25) << "the 20 of construction is replaced on the first frame";
    EXPECT_TRUE(stacker.GetIsFull());

    lot->cantVehicles = 25;
    stacker.UnloadVehicLes();
    RunFor(0.31);
    EXPECT_EQ(smasher.cantVehicles, 1) << "0.3 s, then the first";
    RunFor(0.3);
    EXPECT_EQ(smasher.cantVehicles, 2) << "one every 0.3 s";
    // Twenty-five vehicles at 0.3 s apart need 7.5 s, and the three waits add up to 8.61 s.
    RunFor(8.0);
    EXPECT_EQ(stacker.GetCantVehicles(), 0);
    EXPECT_EQ(lot->cantVehicles, 0);
    EXPECT_EQ(smasher.vehicleTypes.size(), smasher.vehicleColors.size());
}

TEST_F(BonusWorkerTest, FullWorkerForkLetsTheVehicleLie) {
    BonusWorkerTruck& truck = Worker(world());
    BonusCarPicker& car = Spawn<BonusCarPicker>("Car", [](BonusCarPicker& c) { c.isWrecklot = true; });
    RunFrames(1);
    // Setting the forklift's count directly fills it without any vehicles. The picker's decision
    // follows this count, while the stacker's own stack is still empty.
    truck.workerStackerID->workerForklift->cantVehicles = BonusWorkerForklift::kCapacity;
    car.OnTriggerEnter(*truck.workerStackerID->GetComponent<Collider>());
    EXPECT_FALSE(car.isStacked);
    truck.workerStackerID->workerForklift->cantVehicles = 0;
    // The same car and collider are used again, so the freed fork is the one thing that changed.
    car.OnTriggerEnter(*truck.workerStackerID->GetComponent<Collider>());
    EXPECT_TRUE(car.isStacked);
}

}  // namespace
}  // namespace wl
