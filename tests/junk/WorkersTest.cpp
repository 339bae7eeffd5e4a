/*
 * Takes hired workers through a small lot, from the offer at a hiring spot to the truck that hauls
 * wrecks to the smasher. The fixture loads the lot as a scene and keeps plain pointers to its main
 * objects, so tests set fields directly and mostly call the trigger handlers themselves. Two fakes
 * take the places of the advert manager and the player in the world's services. A hire goes from
 * offer to popup, then through a video result unless it is free, then the worker's run to the
 * parked truck, and ends with a working truck. Other tests spawn working trucks directly to check
 * loading, unloading, capacity and the area's car list.
 */
#include "junk/WorkerTrigger.h"

#include "support/ServiceFakes.h"
#include "support/WorldFixture.h"

#include "content/level/WorkerScenery.h"
#include "core/AdvertPlayer.h"
#include "core/Driver.h"
#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/Res.h"
#include "junk/CarPicker.h"
#include "junk/HiredFleet.h"
#include "junk/MachineSmasher.h"
#include "junk/TriggerSmasher.h"
#include "junk/WorkerCharMove.h"
#include "junk/WorkerForklift.h"
#include "junk/WorkerStackerID.h"
#include "junk/WorkerTruck.h"
#include "junk/WorkerVehicleArea.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "ui/UIGetWorker.h"

#include <string>
#include <vector>

namespace wl {
namespace {

/// The advert manager as the workers see it: a video ready or not, and the placements shown.
class Adverts : public Component, public AdvertPlayer {
public:
    // Set by a test to say whether a rewarded video could be shown now.
    bool ready = false;
    // Placements in the order they were asked for. No video runs here, so a test reports the
    // result itself through OnRewardedEnded.
    std::vector<std::string> shown;

    bool IsRewardedReady() const override { return ready; }
    void ShowRewarded(std::string_view placement) override { shown.emplace_back(placement); }
    void ShowInterstitial() override {}
    void ShowBanner() override {}
    // The service entry lasts as long as the component: set on Awake and withdrawn in OnDestroy,
    // so nobody is handed an advert manager that is gone.
    void Awake() override { GameServices::Of(world()).adverts.Set(*this, *this); }
    void OnDestroy() override { GameServices::Of(world()).adverts.Clear(*this); }
};

/// The player as the workers see it: where it stands.
class Walker : public Component, public Driver {
public:
    // The player is on foot in all these tests.
    EventsManager::VehicleType CurrentVehicle() const override { return EventsManager::VehicleType::Walk; }
    glm::vec3 Position() const override { return transform().position(); }
    void Jolt() override {}
    void Awake() override { GameServices::Of(world()).player.Set(*this, *this); }
    void OnDestroy() override { GameServices::Of(world()).player.Clear(*this); }
};

constexpr glm::vec3 kSpot{0, 0, 0};
constexpr glm::vec3 kSmasher{15, 0, 10};
// Far outside the spot's trigger, which reaches only 2 from the origin on x and z, so no visit
// begins until a test calls OnTriggerEnter itself.
constexpr glm::vec3 kPlayer{-12, 0, -10};

// A small lot on a navmesh: the bus, a controller, the advert manager, the registry with the
// workers' templates, a hiring spot with its area, the smasher with its zone and the player.
class WorkersTest : public test::WorldFixture {
protected:
    WorkersTest() {
        // Modules and templates are put in before the scene is loaded at the end, so that its
        // objects find them when they are made.
        world().EmplaceModule<Physics>();
        world().EmplaceModule<Navigation>();
        RegisterWorkerTemplates(world());
        world().templates().Register("Junk/CarSmash", [](GameObject& root) { root.AddComponent<CarPicker>(); });
        world().scenes().Register("WorkerLot", [](World& w) {
            GameObject& ground = w.CreateObject("Ground");
            // The slab is 1 high, so lowering it by 0.5 puts its top at y = 0, the height at which
            // the rest of the lot is placed.
            ground.transform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<Collider>(ColliderDef{.size = {60, 1, 60}, .navigationGeometry = true});
            w.CreateObject("EventsManager").AddComponent<EventsManager>();
            w.CreateObject("Res").AddComponent<Res>();
            w.CreateObject("Adverts").AddComponent<Adverts>();
            // A wait this long never runs out within a test, which keeps whatever the controller
            // does after loading out of the way.
            w.CreateObject("GameController").AddComponent<GameController>().waitForLoading = 1e9f;
            w.CreateObject("HiredFleet").AddComponent<HiredFleet>();
            GameObject& player = w.CreateObject("Player");
            player.tag = "MainCharacter";
            player.transform().SetPosition(kPlayer);
            player.AddComponent<Collider>(ColliderDef{.size = {1, 2, 1}, .isTrigger = true});
            player.AddComponent<Walker>();

            GameObject& smasher = w.CreateObject("MachineSmasher");
            smasher.transform().SetPosition(kSmasher);
            smasher.AddComponent<MachineSmasher>().SetEnabled(false);  // it only counts what arrives
            w.CreateObject("UnloadZoneSmasher", &smasher.transform()).AddComponent<TriggerSmasher>();

            GameObject& areaObject = w.CreateObject("WorkerArea");
            // Reaches 25 each way on x and z, and from y = 0 to 4 because the centre is raised by
            // half the height.
            areaObject.AddComponent<Collider>(ColliderDef{.size = {50, 4, 50}, .center = {0, 2, 0}, .isTrigger = true});
            WorkerVehicleArea& area = areaObject.AddComponent<WorkerVehicleArea>();

            GameObject& spot = w.CreateObject("HiringSpot");
            spot.transform().SetPosition(kSpot);
            spot.AddComponent<Collider>(ColliderDef{.size = {4, 3, 4}, .isTrigger = true});
            GameObject& truck = w.CreateObject("ParkedTruck", &spot.transform());
            truck.transform().SetLocalPosition({0, 0, -3});
            GameObject& seat = w.CreateObject("Seat", &truck.transform());
            GameObject& worker = w.CreateObject("Worker", &spot.transform());
            // The worker starts 3 to the side of the spot and the truck stands 3 behind it, so the
            // run to the seat is about 4.2 long.
            worker.transform().SetLocalPosition({3, 0, 0});
            worker.AddComponent<NavMeshAgent>().stoppingDistance = 0.5f;
            WorkerTrigger& trigger = spot.AddComponent<WorkerTrigger>();
            WorkerCharMove& walker = worker.AddComponent<WorkerCharMove>();
            // The spot and the walker refer to each other, so both components have to exist before
            // either link can be made.
            walker.truckPos = &seat;
            walker.workerTrigger = &trigger;
            trigger.truck = &truck;
            trigger.worker = &worker;
            trigger.workerCharMove = &walker;
            trigger.workerVehicleArea = &area;
        });
        world().LoadScene("WorkerLot");
        RunFrames(1);
        spot = world().FindObjectOfType<WorkerTrigger>();
        adverts = world().FindObjectOfType<Adverts>();
        controller = GameController::Instance.Get();
        smasher = MachineSmasher::Instance.Get();
        area = world().FindObjectOfType<WorkerVehicleArea>();
        player = world().FindObjectOfType<Walker>();
    }

    Collider& PlayerCollider() { return *player->GetComponent<Collider>(); }
    UIGetWorker* Popup() { return world().FindObjectOfType<UIGetWorker>(); }
    // A reference to an object that is gone counts as not shown. Only the object's own switch is
    // read, not those of its parents.
    static bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
    /// A working worker truck, as a hire spawns it.
    WorkerTruck& Truck(glm::vec3 at) {
        // The quaternion constructor takes w first, so this is the identity and the truck is not
        // turned.
        GameObject* spawned = Res::Instance->GetWorkerTruck(at, glm::quat(1, 0, 0, 0));
        WorkerTruck* truck = spawned ? spawned->GetComponent<WorkerTruck>() : nullptr;
        EXPECT_NE(truck, nullptr);
        // A truck taken straight from Res is given its area here; after a real hire the truck
        // already has it, as the hiring test checks.
        truck->SetWorkerVehicleArea(*area);
        return *truck;
    }
    static WorkerForklift& Forklift(WorkerTruck& truck) { return *truck.GetComponent<WorkerForklift>(); }
    static Collider& Fork(WorkerTruck& truck) { return *truck.workerStackerID->GetComponent<Collider>(); }
    /// A lot car lying at `at`, started.
    CarPicker& LotCar(glm::vec3 at, int color = 1) {
        GameObject& car = world().CreateObject("Car");
        car.tag = "Car";
        car.transform().SetPosition(at);
        CarPicker& picker = car.AddComponent<CarPicker>();
        // These fields are set before the frame below, so the car's Start already finds them.
        picker.isWrecklot = true;
        picker.colorID = color;
        car.AddComponent<Collider>(ColliderDef{.size = {2, 1.5f, 4}, .isTrigger = true});
        // This frame runs the car's Start but moves the rest of the world on too. A test that
        // needs a truck before its first frame must therefore make the car first.
        RunFrames(1);
        return picker;
    }
    // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    void Tap(const Ref<GameObject>& button) {
        ASSERT_TRUE(Shown(button));
        button->GetComponent<Button>()->Click();
    }

    // Plain pointers that own nothing: the objects belong to the loaded scene, and a test that
    // destroys one of them must not use its pointer again.
    WorkerTrigger* spot = nullptr;
    Adverts* adverts = nullptr;
    GameController* controller = nullptr;
    MachineSmasher* smasher = nullptr;
    WorkerVehicleArea* area = nullptr;
    Walker* player = nullptr;
};

TEST_F(WorkersTest, AHireIsOfferedFreeFirstAndLaterOnlyForAReadyVideo) {
    struct Case {
        const char* name;
        bool videoReady;
        // Goes into the controller's hiredWorkers. With 0 the offer is free whether or not a video
        // is ready; with 1 it depends on the video.
        int hiredBefore;
        // When true, the spot's status goes to 1 and the parked truck and its worker are shown.
        bool offered;
        bool free;  // the popup offers the free button (else the video one)
    };
    const Case cases[] = {
        {"first hire, no video", false, 0, true, true},
        {"first hire, a video ready", true, 0, true, true},
        {"a later hire, a video ready", true, 1, true, false},
        {"a later hire, no video", false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adverts->ready = c.videoReady;
        adverts->shown.clear();
        controller->hiredWorkers = c.hiredBefore;
        // The cases share one scene, so the spot is put back to its start each time. Its status is
        // 0 with nothing on offer, 1 while a worker is offered and 2 while the hired one runs to
        // the truck.
        spot->workerStatus = 0;
        spot->waitTime = 0.2f;
        spot->workerCount = 0;
        // Just past the wait of 0.2 set above, so an offer that can be made has been made by now.
        RunFor(0.3);
        EXPECT_EQ(spot->workerStatus, c.offered ? 1 : 0);
        EXPECT_EQ(Shown(spot->truck), c.offered);
        EXPECT_EQ(Shown(spot->worker), c.offered);
        if (!c.offered) {
            // Many times the wait, which shows that the missing video holds the offer back and not
            // the timer.
            RunFor(10);
            EXPECT_EQ(spot->workerStatus, 0) << "no further offer until a video is ready";
            continue;
        }
        // The player object never leaves its place; the spot learns of the visit only from this
        // call and of its end from OnTriggerExit below.
        spot->OnTriggerEnter(PlayerCollider());
        RunFrames(1);
        UIGetWorker* popup = Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(spot->isWaitingResponse);
        EXPECT_EQ(Shown(popup->btGetFree), c.free);
        EXPECT_EQ(Shown(popup->btGet), !c.free);
        if (c.free) {
            Tap(popup->btGetFree);
            EXPECT_TRUE(adverts->shown.empty());
        } else {
            Tap(popup->btGet);
            // The tap only asks for the video. The hire itself waits for the result, which the
            // test sends two lines further on.
            EXPECT_EQ(adverts->shown, std::vector<std::string>{"Worker"});
            EXPECT_EQ(spot->workerStatus, 1) << "nothing until the video's result";
            EventsManager::Instance->OnRewardedEnded(true);
        }
        EXPECT_EQ(spot->workerStatus, 2);
        EXPECT_EQ(spot->workerCount, 1);
        EXPECT_EQ(controller->hiredWorkers, c.hiredBefore + 1);
        EXPECT_TRUE(spot->workerCharMove->_isFollowing);
        // Time for the popup's closing slide, after which its object is gone and the lookup finds
        // nothing.
        RunFor(0.5);
        EXPECT_EQ(Popup(), nullptr) << "the popup slid out";

        // The worker runs to the truck; then the working truck takes the parked one's place.
        for (int i = 0; i < 600 && spot->workerStatus == 2; ++i) RunFrames(1);
        EXPECT_EQ(spot->workerStatus, 0);
        EXPECT_FALSE(Shown(spot->truck));
        EXPECT_FALSE(Shown(spot->worker));
        EXPECT_EQ(spot->worker->transform().localPosition(), glm::vec3(3, 0, 0)) << "back where it stood";
        // The finished hire has set a new wait of 5 in place of the 0.2 from above; the next case
        // overwrites it again.
        EXPECT_FLOAT_EQ(spot->waitTime, 5.0f);
        const std::vector<WorkerTruck*> trucks = world().FindObjectsOfType<WorkerTruck>();
        // Exactly one truck is found only because each hiring case destroys its own at the end.
        ASSERT_EQ(trucks.size(), 1u);
        EXPECT_EQ(trucks[0]->workerVehicleArea.Get(), area);
        EXPECT_NEAR(glm::distance(trucks[0]->transform().position(), spot->truck->transform().position()), 0.0f, 0.5f);
        // Ends the visit and removes the truck, so the next case starts with nobody in the spot
        // and no working truck. The extra frame lets the destruction go through.
        spot->OnTriggerExit(PlayerCollider());
        world().Destroy(trucks[0]->gameObject());
        RunFrames(1);
    }
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(WorkersTest, WalkingOutOfTheSpotClosesThePopupAndALaterVideoHiresNobody) {
    adverts->ready = true;
    // One earlier hire makes this offer a paid one, so the popup has the video button that is
    // tapped below.
    controller->hiredWorkers = 1;
    RunFrames(2);
    // The spot's first offer comes without a wait, so two frames are enough to reach status 1.
    ASSERT_EQ(spot->workerStatus, 1);
    spot->OnTriggerEnter(PlayerCollider());
    RunFrames(1);
    UIGetWorker* popup = Popup();
    ASSERT_NE(popup, nullptr);
    Tap(popup->btGet);
    // The player leaves between the tap and the video's result. That clears isWaitingResponse, so
    // the spot is no longer waiting when the result arrives.
    spot->OnTriggerExit(PlayerCollider());
    EXPECT_FALSE(spot->isWaitingResponse);
    RunFor(0.5);
    EXPECT_EQ(Popup(), nullptr) << "it slid out and went";
    // The video did succeed; the hire fails to happen only because the player has left.
    EventsManager::Instance->OnRewardedEnded(true);
    EXPECT_EQ(spot->workerCount, 0);
    EXPECT_EQ(spot->workerStatus, 1) << "still offered to the next visit";
    EXPECT_EQ(controller->hiredWorkers, 1);
}

TEST_F(WorkersTest, AFailedVideoHiresNobodyAndLeavesThePopupWithoutItsVideoButton) {
    adverts->ready = true;
    controller->hiredWorkers = 1;
    RunFrames(2);
    spot->OnTriggerEnter(PlayerCollider());
    RunFrames(1);
    UIGetWorker* popup = Popup();
    ASSERT_NE(popup, nullptr);
    Tap(popup->btGet);
    // False means that the video gave no reward.
    EventsManager::Instance->OnRewardedEnded(false);
    RunFor(0.5);
    // Half a second is enough for a closing popup to vanish in the tests above, so finding the
    // same one here shows that it stayed open.
    ASSERT_EQ(Popup(), popup);
    EXPECT_FALSE(Shown(popup->btGet));
    EXPECT_EQ(spot->workerCount, 0);
}

TEST_F(WorkersTest, AWorkerWithVehiclesAndAnEmptyAreaUnloadsIntoTheSmasherAndAnEmptyOneTrailsThePlayer) {
    struct Case {
        int carried;
        bool toSmasher;
    };
    // No car is ever put in the area in this test, so the load alone decides where the truck goes.
    for (const Case c : {Case{3, true}, Case{0, false}}) {
        SCOPED_TRACE(c.carried);
        WorkerTruck& truck = Truck({0, 0, 8});
        RunFrames(1);
        // Vehicles are loaded through the shared event, and the truck's ID says whose stack is
        // meant. The loop index also serves as the colour, so the stack is 0, 1, 2 from the bottom
        // and the smasher later receives 2, 1, 0.
        for (int i = 0; i < c.carried; ++i)
            EventsManager::Instance->OnAddVehicleToTruck(i, CarType::Van, truck.workerStackerID->GetTruckID());
        ASSERT_EQ(Forklift(truck).GetCantVehicles(), c.carried);
        truck.FindNewDestination();
        const NavMeshAgent& agent = *truck.navMeshAgent;
        const glm::vec3 goal = c.toSmasher ? TriggerSmasher::Instance->transform().position() : kPlayer;
        // A truck on its way to the smasher is in state 10, then in 11 while it unloads, and goes
        // back to 1 when it is empty. Without a load it goes straight to 1.
        EXPECT_EQ(truck.moveState, c.toSmasher ? 10 : 1);
        // Only x and z are compared, since the destination may lie at another height than the
        // goal.
        EXPECT_LT(glm::distance(glm::vec2(agent.destination().x, agent.destination().z), glm::vec2(goal.x, goal.z)),
                  1.0f);
        if (c.toSmasher) {
            // The frame limit keeps a truck that never arrives from hanging the test; the check
            // after the loop then fails instead.
            for (int i = 0; i < 1200 && truck.moveState == 10; ++i) RunFrames(1);
            EXPECT_EQ(truck.moveState, 11) << "arrived and unloading";
            for (int i = 0; i < 600 && truck.moveState == 11; ++i) RunFrames(1);
            EXPECT_EQ(truck.moveState, 1);
            EXPECT_EQ(smasher->cantVehicles, 3);
            EXPECT_EQ(smasher->vehicleColors, (std::vector<int>{2, 1, 0})) << "the top vehicle first";
            EXPECT_EQ(Forklift(truck).vehiclesUnloaded, 3);
        }
        world().Destroy(truck.gameObject());
        RunFrames(1);
    }
}

TEST_F(WorkersTest, TwoWorkersOnOneCarGiveItToTheFirstWhoseForkReachesIt) {
    WorkerTruck& first = Truck({5, 0, 5});
    WorkerTruck& second = Truck({-5, 0, 5});
    RunFrames(1);
    // Loading events are addressed by truck ID, so two trucks with the same one would both take
    // every vehicle.
    EXPECT_NE(first.workerStackerID->GetTruckID(), second.workerStackerID->GetTruckID());
    EXPECT_GT(first.workerStackerID->GetTruckID(), 0) << "0 is the player's";
    CarPicker& car = LotCar({0, 0, 12}, 4);
    // The second truck's fork touches first, so the order of contact decides and not the order in
    // which the trucks were made. Both touches come before the next frame, so the later one must
    // already find the car taken.
    car.OnTriggerEnter(Fork(second));
    car.OnTriggerEnter(Fork(first));
    RunFrames(1);
    EXPECT_EQ(Forklift(second).GetCantVehicles(), 1);
    EXPECT_EQ(Forklift(first).GetCantVehicles(), 0);
    // The colour given to the lot car, 4, has to survive its move onto the stack.
    EXPECT_EQ(Forklift(second).listVehicles[0]->GetComponent<CarPicker>()->GetColorID(), 4);
}

TEST_F(WorkersTest, AWreckTheForkTouchesInTheHiresOwnFrameIsOnItsStackNotLost) {
    // The car comes first because LotCar runs a frame. Made afterwards, the truck has not had a
    // single frame when its fork touches the car.
    CarPicker& car = LotCar({0, 0, 12}, 2);
    WorkerTruck& truck = Truck({0, 0, 10});
    // The physics step of the next frame comes before the new worker's Start.
    car.OnTriggerEnter(Fork(truck));
    RunFrames(1);
    ASSERT_TRUE(car.isStacked);
    EXPECT_EQ(Forklift(truck).GetCantVehicles(), 1) << "a wreck taken must ride on the forks";
    EXPECT_EQ(controller->cantVehicles, 1) << "the lot still counts it until a machine takes it";
}

TEST_F(WorkersTest, ACapacityUpgradeReachesEveryWorkerWithinAFrame) {
    WorkerTruck& first = Truck({5, 0, 5});
    WorkerTruck& second = Truck({-5, 0, 5});
    RunFrames(1);
    // Both trucks start with room for 5, and the upgrade below raises that by one for trucks
    // already at work, not just for later hires.
    EXPECT_EQ(Forklift(first).maxVehicles, 5);
    EXPECT_EQ(Forklift(second).maxVehicles, 5);
    controller->UpgradeWorkersCapacity(true);
    RunFrames(1);
    EXPECT_EQ(Forklift(first).maxVehicles, 6);
    EXPECT_EQ(Forklift(second).maxVehicles, 6);
    // A full truck's fork takes no more vehicles.
    for (int i = 0; i < 6; ++i)
        EventsManager::Instance->OnAddVehicleToTruck(0, CarType::Car, first.workerStackerID->GetTruckID());
    EXPECT_TRUE(first.workerStackerID->GetIsFull());
    // Placed far from both trucks, so the fork's touch comes only from the call below.
    CarPicker& car = LotCar({20, 0, -20});
    car.OnTriggerEnter(Fork(first));
    EXPECT_FALSE(car.isStacked) << "a full worker leaves it in the lot";
}

TEST_F(WorkersTest, ASpotOfALaterLevelStaysOutOfTheScene) {
    struct Case {
        int fromLevel;
        bool present;
    };
    // A spot whose level equals the current one is present; one level further on it is not.
    for (const Case c : {Case{controller->level, true}, Case{controller->level + 1, false}}) {
        SCOPED_TRACE(c.fromLevel);
        // The level is set in the setup callback, so it is in place before the spot's first frame.
        WorkerTrigger& later = Spawn<WorkerTrigger>("LaterSpot", [&](WorkerTrigger& t) { t.fromLevel = c.fromLevel; });
        RunFrames(2);
        EXPECT_EQ(later.gameObject().activeSelf(), c.present);
        EXPECT_EQ(later.workerStatus, c.present ? 1 : 0) << "the level's first worker is offered at once";
        world().Destroy(later.gameObject());
        RunFrames(1);
    }
}

TEST_F(WorkersTest, TheAreaListsItsCarsOnceAndDropsTheGoneOnes) {
    CarPicker& a = LotCar({3, 0, 3});
    CarPicker& b = LotCar({-3, 0, -3});
    // The first car enters twice, yet the list must hold two entries and not three.
    for (Collider* collider : {a.GetComponent<Collider>(), b.GetComponent<Collider>(), a.GetComponent<Collider>()})
        area->OnTriggerEnter(*collider);
    EXPECT_EQ(area->listCars.size(), 2u);
    a.DestroyVehicle();
    // The destroyed car need not leave the list at once, so some time passes before the count is
    // checked.
    RunFor(0.4);
    EXPECT_EQ(area->listCars.size(), 1u);
    // With one car left the random pick has only one possible answer, which makes it testable.
    EXPECT_EQ(area->GetRandomDestination(), b.transform().position());
    world().Destroy(b.gameObject());
    RunFrames(1);
    // An empty area answers with the zero vector, which a caller cannot tell from a car lying at
    // the origin.
    EXPECT_EQ(area->GetRandomDestination(), glm::vec3(0));
}

}  // namespace
}  // namespace wl
