/*
 * Follows vehicles on the forklift's stack from the pick, through the slots that display them, to
 * the machine that takes them, and checks upgrades, prices and the camera change along the way.
 * The event hub drives it: picks fill the stack, entering a machine's zone starts a timed sequence
 * that hands over the top vehicle first, and leaving the zone ends it. The forklift must be the
 * current vehicle, or picks and zones have no effect. Machines are disabled so that their counts
 * show just what they received. Levels are read from the preferences when Upgrade() is called.
 */
#include "vehicles/TruckForkLift.h"

#include "core/GameController.h"
#include "junk/CarPicker.h"
#include "junk/MachineDestroyer.h"
#include "junk/MachineIman.h"
#include "junk/MachineSmasher.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "support/ServiceFakes.h"
#include "support/WorldFixture.h"
#include "vehicles/PlayerRig.h"
#include "platform/camera/VirtualCamera.h"
#include "vehicles/CamManager.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace wl {
namespace {

using ::testing::ElementsAre;
using Machine = EventsManager::TriggerMachineType;
using V = EventsManager::VehicleType;

/// Records the unloading events with the game time they came at.
class UnloadWatcher : public Component {
public:
    // Both lists grow together, so times[i] is the moment of events[i].
    std::vector<std::string> events;
    std::vector<double> times;
    void Start() override {
        EventsManager::Instance->ActionStartUnloading.Subscribe(this, &UnloadWatcher::OnStart);
        EventsManager::Instance->ActionStopUnloading.Subscribe(this, &UnloadWatcher::OnStop);
    }
    void OnDestroy() override {
        EventsManager::Instance->ActionStartUnloading.Unsubscribe(this, &UnloadWatcher::OnStart);
        EventsManager::Instance->ActionStopUnloading.Unsubscribe(this, &UnloadWatcher::OnStop);
    }
    void OnStart() { Record("start"); }
    void OnStop() { Record("stop"); }

private:
    void Record(const char* what) {
        events.emplace_back(what);
        times.push_back(world().time().time());
    }
};

class TruckForkLiftTest : public test::WorldFixture {
protected:
    TruckForkLiftTest() {
        world().EmplaceModule<Physics>();
        // The hub comes before the watcher, which subscribes through EventsManager::Instance when
        // it starts.
        hub = &Spawn<EventsManager>("EventsManager");
        watcher = &Spawn<UnloadWatcher>("Watcher");
        Spawn<test::SoundLog>("SoundLog").onPlay = [this](SoundEffect effect) {
            unloadSounds += effect == SoundEffect::UnloadVehicle;
        };
        // Other strengths of pulse add 0, so the count covers just the medium ones.
        test::WatchPulses(world(), [this](HapticPulse pulse) { mediumPulses += pulse == HapticPulse::Medium; });
        rig = test::PlayerRig::Build(world());
        forkLift = &BuildForkLift();
        magnet = &Spawn<MachineIman>("MachineIman");
        RunFrames(1);
        // The magnet only counts what it receives here: its own processing is its own test's.
        magnet->SetEnabled(false);
        // Comes last, when the forklift is on the player and has been through a frame; without
        // this choice the player would still be on foot and picks would be ignored.
        hub->OnVehicleChooser(V::ForkLift);
    }

    /// The forklift on the player's root: 21 bodies under the truck body and three containers of
    /// inactive display-car slots.
    TruckForkLift& BuildForkLift() {
        World::BuildScope build(world());
        GameObject& root = rig.player->gameObject();
        TruckForkLift& truck = root.AddComponent<TruckForkLift>();
        // One body for each capacity level from 0 to 20; the one whose index equals the level is
        // shown.
        for (int level = 0; level < 21; ++level) {
            GameObject& body = world().CreateObject("Body" + std::to_string(level), &rig.player->truck->transform());
            truck.listTruckVariation.emplace_back(body);
        }
        // The slot counts bound what each stage can display: the forklift carries 5 at level 0, 20
        // at level 11 with the second container, and 75 at level 20.
        truck.stackContainer = &Container(root, "Stack", 15);
        truck.stackContainerLvl2 = &Container(root, "StackLvl2", 50);
        truck.stackContainerLvl3 = &Container(root, "StackLvl3", 75);
        return truck;
    }
    GameObject& Container(GameObject& root, const std::string& name, int slots) {
        GameObject& container = world().CreateObject(name, &root.transform());
        container.SetActive(false);
        for (int i = 0; i < slots; ++i) {
            GameObject& slot = world().CreateObject(name + "Slot" + std::to_string(i), &container.transform());
            // The picker on a slot holds the colour and type of the vehicle it displays, which is
            // where the tests read them back.
            slot.AddComponent<CarPicker>();
            slot.SetActive(false);
        }
        return container;
    }

    /// Stacks vehicles of colour ids 0, 1, 2 ... with alternating types.
    void Stack(int count) {
        // Colours count from 0 again on each call, so a later Stack(1) adds colour 0. The last
        // argument, 0, marks a pick by the player; 1 and 2 leave the stack unchanged.
        for (int i = 0; i < count; ++i) hub->OnAddVehicleToTruck(i, i % 2 == 0 ? CarType::Sport : CarType::Van, 0);
    }
    // Slots are numbered from the bottom: with n vehicles on the stack the top one is in slot n -
    // 1. The list is replaced when an upgrade changes the container.
    GameObject& Slot(int i) { return *forkLift->listVehicles[i]; }
    int ShownSlots() {
        int shown = 0;
        for (const Ref<GameObject>& slot : forkLift->listVehicles) shown += slot->activeSelf();
        return shown;
    }
    /// Stands in the zone until the machine has `count` vehicles; the game time of each arrival,
    /// counted from the entry.
    std::vector<double> ArrivalsUntil(int count, double limit = 5) {
        std::vector<double> arrivals;
        // The clock starts at this call, so the times count from the entry only when the call
        // directly follows it. When the limit passes first, the result is shorter than asked for,
        // which callers check by its size.
        const double entry = world().time().time();
        int seen = magnet->cantVehicles;
        while (static_cast<int>(arrivals.size()) < count && world().time().time() - entry < limit) {
            RunFrames(1);
            // Catches up with the machine's count, so two arrivals within one frame would be
            // recorded as two equal times.
            for (; seen < magnet->cantVehicles; ++seen) arrivals.push_back(world().time().time() - entry);
        }
        return arrivals;
    }

    EventsManager* hub = nullptr;
    UnloadWatcher* watcher = nullptr;
    test::PlayerRig rig;
    TruckForkLift* forkLift = nullptr;
    MachineIman* magnet = nullptr;
    int unloadSounds = 0;
    int mediumPulses = 0;
};

// One frame of slack: a wait ends in the first frame at or after its time.
constexpr double kSlack = 1.0 / 60.0 + 1e-4;

TEST_F(TruckForkLiftTest, AStackEmptiesIntoTheMagnetOneVehicleEveryFifthOfASecondAfterAThreeTenthsWait) {
    for (int n : {1, 3, 5}) {
        Stack(n);
        ASSERT_EQ(forkLift->GetVehicles(), n);
        // The magnet is not emptied between the rounds: it holds 0, 1 and 4 vehicles before them
        // and 9 at the end, so only the increase is compared.
        const int before = magnet->cantVehicles;
        watcher->events.clear();
        watcher->times.clear();
        hub->OnTriggerMachinesEnters(Machine::Iman);
        // Loading is on from the moment of entry, although the start event waits for the 0.3 s to
        // pass.
        EXPECT_TRUE(forkLift->_isLoading);
        const double entry = world().time().time();
        const std::vector<double> arrivals = ArrivalsUntil(n);
        ASSERT_EQ(static_cast<int>(arrivals.size()), n);
        for (int i = 0; i < n; ++i) {
            // Five vehicles are due at 0.3, 0.5, 0.7, 0.9 and 1.1 s after the entry.
            const double expected = 0.3 + 0.2 * i;
            EXPECT_GE(arrivals[i], expected - 1e-4) << n << " vehicles, #" << i;
            EXPECT_LE(arrivals[i], expected + kSlack) << n << " vehicles, #" << i;
        }
        EXPECT_EQ(forkLift->GetVehicles(), 0);
        EXPECT_EQ(magnet->cantVehicles, before + n);
        EXPECT_FALSE(forkLift->_isLoading);
        EXPECT_THAT(watcher->events, ElementsAre("start", "stop")) << "one start per entry, not per vehicle";
        EXPECT_NEAR(watcher->times[1] - entry, arrivals.back(), 1e-9) << "it stops with the last vehicle";
        hub->OnTriggerMachinesExit(Machine::Iman);
        EXPECT_EQ(watcher->events.size(), 2u) << "leaving after the stack is empty raises nothing more";
    }
}

TEST_F(TruckForkLiftTest, TheTopVehicleGoesFirstWithItsColourAndType) {
    Stack(3);
    hub->OnTriggerMachinesEnters(Machine::Iman);
    ArrivalsUntil(3);
    // They were stacked as colours 0, 1, 2, so the reversed list shows that the top one leaves
    // first.
    EXPECT_THAT(magnet->vehicleColors, ElementsAre(2, 1, 0));
    EXPECT_THAT(magnet->vehicleTypes, ElementsAre(CarType::Sport, CarType::Van, CarType::Sport));
}

TEST_F(TruckForkLiftTest, LeavingTheZoneHalfwayKeepsTheRestAndComingBackWaitsAgain) {
    Stack(5);
    hub->OnTriggerMachinesEnters(Machine::Iman);
    ArrivalsUntil(2);
    // The second vehicle went at 0.5 s and the third is due at 0.7 s, so the exit at about 0.6 s
    // falls between them.
    RunFor(0.1);  // between two vehicles
    hub->OnTriggerMachinesExit(Machine::Iman);
    EXPECT_FALSE(forkLift->_isLoading);
    EXPECT_THAT(watcher->events, ElementsAre("start", "stop"));
    // Long enough for the other three to have gone, had the exit not ended the sequence.
    RunFor(1.0);
    EXPECT_EQ(forkLift->GetVehicles(), 3);
    EXPECT_EQ(magnet->cantVehicles, 2);
    EXPECT_EQ(ShownSlots(), 3);

    hub->OnTriggerMachinesEnters(Machine::Iman);
    const std::vector<double> arrivals = ArrivalsUntil(3);
    ASSERT_EQ(arrivals.size(), 3u);
    // The wait starts over in full; the time spent in the zone before does not count.
    EXPECT_GE(arrivals[0], 0.3 - 1e-4);
    EXPECT_LE(arrivals[0], 0.3 + kSlack);
    EXPECT_EQ(forkLift->GetVehicles(), 0);
}

TEST_F(TruckForkLiftTest, AFullMagnetMachineEndsTheUnloadingBeforeAnythingMoves) {
    Stack(4);
    // 50 is the magnet's limit, so there is no room for even one vehicle.
    magnet->cantVehicles = 50;
    hub->OnTriggerMachinesEnters(Machine::Iman);
    // Still within the 0.3 s wait, so the machine has not been asked yet. The next 0.1 s passes
    // it, and start and stop come together although nothing moves.
    RunFor(0.25);
    EXPECT_TRUE(watcher->events.empty());
    RunFor(0.1);
    EXPECT_THAT(watcher->events, ElementsAre("start", "stop"));
    EXPECT_FALSE(forkLift->_isLoading);
    EXPECT_EQ(forkLift->GetVehicles(), 4);
    EXPECT_EQ(magnet->cantVehicles, 50);
    EXPECT_TRUE(magnet->vehicleColors.empty());
}

TEST_F(TruckForkLiftTest, AZoneWhoseMachineTakesNothingKeepsTheStackWholeWhileTheSequenceTicks) {
    // None of these zones has a machine in this world. Unlike a full machine, which ends the
    // unloading, this leaves the sequence running until the player goes.
    for (Machine zone : {Machine::Destroyer, Machine::Smasher, Machine::Upgrades}) {
        Stack(3);
        watcher->events.clear();
        hub->OnTriggerMachinesEnters(zone);
        // Enough time for ten hand-overs, so a stack that is still whole was really refused.
        RunFor(2.0);
        EXPECT_TRUE(forkLift->_isLoading) << static_cast<int>(zone);
        EXPECT_THAT(watcher->events, ElementsAre("start")) << static_cast<int>(zone);
        EXPECT_EQ(forkLift->GetVehicles(), 3) << static_cast<int>(zone);
        hub->OnTriggerMachinesExit(zone);
        // The stop comes from the exit here, not from the last vehicle.
        EXPECT_THAT(watcher->events, ElementsAre("start", "stop")) << static_cast<int>(zone);
        forkLift->cantVehicles = 0;  // the next zone starts from an empty stack
        forkLift->Upgrade();
    }
}

TEST_F(TruckForkLiftTest, TheSmasherTakesEveryStackAndTheDestroyerOnlyFromLevelTen) {
    struct Case {
        Machine zone;
        int level;
        int moved;
    };
    // Levels 9 and 10 stand on either side of the destroyer's unlocking; the smasher takes
    // vehicles at level 1 already.
    for (const Case c :
         {Case{Machine::Smasher, 1, 3}, Case{Machine::Destroyer, 9, 0}, Case{Machine::Destroyer, 10, 3}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.zone) << " at level " << c.level);
        // Stored before the controller is spawned, so the level is there when it starts.
        world().preferences().SetInt("level", c.level);
        GameController& controller =
            Spawn<GameController>("GameController", [](GameController& g) { g.waitForLoading = 1e9f; });
        MachineSmasher& smasher = Spawn<MachineSmasher>("MachineSmasher");
        MachineDestroyer& destroyer = Spawn<MachineDestroyer>("MachineDestroyer");
        RunFrames(1);
        for (ProcessingMachine* machine :
             {static_cast<ProcessingMachine*>(&smasher), static_cast<ProcessingMachine*>(&destroyer)}) {
            machine->SetEnabled(false);  // they only count what they receive here
        }
        Stack(3);
        hub->OnTriggerMachinesEnters(c.zone);
        // Three vehicles need 0.3 + 2 * 0.2 = 0.7 s, so 1 s is enough for the whole stack.
        RunFor(1.0);
        const ProcessingMachine& machine =
            c.zone == Machine::Smasher ? static_cast<ProcessingMachine&>(smasher) : destroyer;
        EXPECT_EQ(machine.cantVehicles, c.moved);
        EXPECT_EQ(forkLift->GetVehicles(), 3 - c.moved);
        if (c.moved > 0) {
            EXPECT_EQ(machine.vehicleColors, (std::vector<int>{2, 1, 0})) << "the top vehicle first";
            EXPECT_FALSE(forkLift->_isLoading);
        } else {
            EXPECT_TRUE(forkLift->_isLoading) << "a locked destroyer: the sequence ticks until the exit";
        }
        hub->OnTriggerMachinesExit(c.zone);
        // Each case spawns its own controller and machines, so these have to go, or two of a kind
        // would exist in the next case.
        for (GameObject* object : {&controller.gameObject(), &smasher.gameObject(), &destroyer.gameObject()})
            world().Destroy(*object);
        forkLift->cantVehicles = 0;
        forkLift->Upgrade();
        RunFrames(1);
    }
}

TEST_F(TruckForkLiftTest, AnEmptyStackOrAnotherVehicleDoesNotUnload) {
    hub->OnTriggerMachinesEnters(Machine::Iman);
    EXPECT_FALSE(forkLift->_isLoading);
    Stack(2);
    // Switched after stacking, because the picks would not have counted with another vehicle.
    rig.player->currentVehicle = V::BigForkLift;
    hub->OnTriggerMachinesEnters(Machine::Iman);
    RunFor(1.0);
    EXPECT_FALSE(forkLift->_isLoading);
    EXPECT_EQ(forkLift->GetVehicles(), 2);
    EXPECT_TRUE(watcher->events.empty());
}

TEST_F(TruckForkLiftTest, PicksOfWorkersOrOfOtherVehiclesNeverChangeTheStack) {
    // The last argument tells who picked: the forklift is the current vehicle here, so it is this
    // number alone that keeps the stack empty.
    hub->OnAddVehicleToTruck(3, CarType::Truck, 1);
    hub->OnAddVehicleToTruck(3, CarType::Truck, 2);
    EXPECT_EQ(forkLift->GetVehicles(), 0);
    for (V other : {V::Walk, V::BigForkLift, V::SuperForkLift, V::ShredererTruck}) {
        rig.player->currentVehicle = other;
        hub->OnAddVehicleToTruck(3, CarType::Truck, 0);
        EXPECT_EQ(forkLift->GetVehicles(), 0) << static_cast<int>(other);
    }
    EXPECT_EQ(ShownSlots(), 0);
}

TEST_F(TruckForkLiftTest, AFullForkliftLeavesTheNextJunkVehicleInTheLot) {
    // A lot car and the forks it bumps into ("Stacker").
    CarPicker& car = Spawn<CarPicker>("LotCar", [](CarPicker& c) {
        c.isWrecklot = true;
        c.colorID = 4;
        c.carType = CarType::F1;
    });
    GameObject& forks = world().CreateObject("Forks");
    forks.tag = "Stacker";
    // Built by hand so that the same bump can be repeated, first with a full stack and then with
    // room for one more.
    Collision bump{.collider = &forks.AddComponent<Collider>(ColliderDef{.isTrigger = true})};
    RunFrames(1);

    Stack(5);
    ASSERT_EQ(forkLift->GetCapacity(), 5);
    EXPECT_TRUE(forkLift->GetIsFull());
    Stack(1);
    EXPECT_EQ(forkLift->GetVehicles(), 5) << "the count never passes the capacity";
    car.OnCollisionEnter(bump);
    RunFor(0.5);
    EXPECT_FALSE(car.isStacked);
    EXPECT_FALSE(car.gameObject().isBeingDestroyed()) << "it stays in the lot, to be taken later";

    // Frees one place without an unloading sequence, which makes slot 4 the next to be filled.
    forkLift->cantVehicles = 4;
    car.OnCollisionEnter(bump);
    EXPECT_EQ(forkLift->GetVehicles(), 5);
    EXPECT_EQ(Slot(4).GetComponent<CarPicker>()->GetColorID(), 4) << "the top slot is dressed as the car";
    // F1 is the telling check: Stack(5) had already given this slot colour 4, but as a Sport.
    EXPECT_EQ(Slot(4).GetComponent<CarPicker>()->GetCarType(), CarType::F1);
}

TEST_F(TruckForkLiftTest, SlotsPopInAtTheirRestScaleAndShrinkAwayAsTheyAreUnloaded) {
    Stack(2);
    EXPECT_EQ(ShownSlots(), 2);
    EXPECT_TRUE(Slot(1).activeSelf());
    // The pop-in is over by now and the slot has its full display scale, 0.0065.
    RunFor(0.35);
    EXPECT_NEAR(Slot(1).transform().localScale().x, 0.0065f, 1e-7f);
    EXPECT_EQ(Slot(1).GetComponent<CarPicker>()->GetColorID(), 1);

    hub->OnTriggerMachinesEnters(Machine::Iman);
    EXPECT_EQ(mediumPulses, 1) << "entering the zone";
    ArrivalsUntil(1);
    EXPECT_TRUE(Slot(1).activeSelf()) << "the top slot shrinks first";
    // The first slot shrinks for 0.25 s from its hand-over at 0.3 s. The second vehicle was due at
    // 0.5 s and is with the magnet by now, yet one sound is counted: sound and pulse belong to the
    // end of a shrink, not to the hand-over.
    RunFor(0.25 + kSlack);
    EXPECT_FALSE(Slot(1).activeSelf());
    EXPECT_EQ(unloadSounds, 1);
    // One pulse for entering the zone and one for the first unloaded slot.
    EXPECT_EQ(mediumPulses, 2);
    ArrivalsUntil(1);
    RunFor(0.3);
    EXPECT_EQ(ShownSlots(), 0);
    EXPECT_EQ(unloadSounds, 2);
    EXPECT_EQ(mediumPulses, 3);
}

TEST_F(TruckForkLiftTest, AVehiclePickedWhileTheTopSlotShrinksStaysShown) {
    Stack(2);
    hub->OnTriggerMachinesEnters(Machine::Iman);
    ArrivalsUntil(1);
    hub->OnTriggerMachinesExit(Machine::Iman);
    // Less than the 0.25 s of the shrink, so the slot is still active and on its way to being
    // hidden.
    RunFor(0.1);
    Stack(1);  // takes back the slot that is still shrinking
    // Outlasts both the old shrink and the new pop-in: an old shrink left running would hide the
    // slot or leave it small, with the count still at 2.
    RunFor(0.5);
    EXPECT_EQ(forkLift->GetVehicles(), 2);
    EXPECT_EQ(ShownSlots(), 2);
    EXPECT_NEAR(Slot(1).transform().localScale().x, 0.0065f, 1e-7f);
}

TEST_F(TruckForkLiftTest, BuyingCapacityLevelElevenGrowsTheBodyTheStackAndTheSeat) {
    GameController& controller =
        Spawn<GameController>("GameController", [](GameController& c) { c.isBonusGame = true; });
    RunFrames(1);
    // Set after the controller's first frame, so its start cannot replace the amount.
    controller.cash = 5000;
    world().preferences().SetInt("forkLiftCapacity", 10);
    // Changing a preference alone does not touch the running forklift; this call loads the level.
    forkLift->Upgrade();
    ASSERT_EQ(forkLift->GetPriceCapacity(), 3000);

    // False means that the level is paid for: 5000 - 3000 leaves 2000. The new level is stored at
    // once, and body, container and seat follow without a further call.
    forkLift->UpgradeCapacity(false);
    EXPECT_EQ(controller.cash, 2000);
    EXPECT_EQ(forkLift->levelCapacity, 11);
    EXPECT_EQ(world().preferences().GetInt("forkLiftCapacity", 0), 11);
    EXPECT_EQ(forkLift->GetCapacity(), 20);
    for (int level = 0; level < 21; ++level)
        EXPECT_EQ(forkLift->listTruckVariation[level]->activeSelf(), level == 11) << level;
    EXPECT_FALSE(forkLift->stackContainer->activeSelf());
    EXPECT_TRUE(forkLift->stackContainerLvl2->activeSelf());
    EXPECT_FALSE(forkLift->stackContainerLvl3->activeSelf());
    EXPECT_EQ(forkLift->listVehicles.size(), 50u);
    EXPECT_EQ(rig.character->transform().localPosition(), glm::vec3(0, -0.531f, 0.352f));
    EXPECT_TRUE(controller.IsBigForkLiftUnlocked()) << "the core reads the capacity level";

    forkLift->UpgradeSpeed(true);
    // The level still rises from 0 to 1, as the speed of 11.0 shows.
    EXPECT_EQ(controller.cash, 2000) << "a free level costs nothing";
    EXPECT_EQ(forkLift->GetSpeed(), 11.0f);
}

TEST_F(TruckForkLiftTest, PricesAndTextsDescribeTheNextLevel) {
    struct Case {
        int capacityLevel;
        int capacityPrice;
        const char* capacityText;
        int speedLevel;
        int speedPrice;
        const char* speedText;
    };
    // Each row joins a capacity case and a speed case that do not depend on each other. Texts name
    // what the next level brings: at level 10 that is the 20 vehicles of level 11. At the top the
    // price is -1, which stands for nothing left to buy.
    const Case cases[] = {
        {0, 5, "Increase capacity to 6 vehicles", 0, 25, "Increase vehicle speed by 10%"},
        {10, 3000, "Increase capacity to 20 vehicles", 5, 3000, "Increase vehicle speed by 10%"},
        {19, 400000, "Increase capacity to 75 vehicles", 9, 20000, "Increase vehicle speed by 10%"},
        {20, -1, "Full capacity", 10, -1, "Full speed"},
    };
    for (const Case& c : cases) {
        world().preferences().SetInt("forkLiftCapacity", c.capacityLevel);
        world().preferences().SetInt("forkLiftSpeed", c.speedLevel);
        forkLift->Upgrade();
        EXPECT_EQ(forkLift->GetPriceCapacity(), c.capacityPrice) << c.capacityLevel;
        EXPECT_EQ(forkLift->GetTextCapacityUpgrade(), c.capacityText) << c.capacityLevel;
        EXPECT_EQ(forkLift->GetPriceSpeed(), c.speedPrice) << c.speedLevel;
        EXPECT_EQ(forkLift->GetTextSpeedUpgrade(), c.speedText) << c.speedLevel;
    }
}

TEST_F(TruckForkLiftTest, StoredLevelsOutsideTheTablesAreHeldInsideAndWrittenBack) {
    struct Case {
        int stored;
        int capacityLevel;
        int speedLevel;
    };
    // The same number is stored for both, but the tables end at different levels: 15 is a valid
    // capacity level and is cut to 10 for the speed.
    for (const Case& c : {Case{25, 20, 10}, Case{15, 15, 10}, Case{-3, 0, 0}}) {
        world().preferences().SetInt("forkLiftCapacity", c.stored);
        world().preferences().SetInt("forkLiftSpeed", c.stored);
        forkLift->Upgrade();
        EXPECT_EQ(forkLift->levelCapacity, c.capacityLevel) << c.stored;
        EXPECT_EQ(forkLift->levelSpeed, c.speedLevel) << c.stored;
        // The fallback 99 lies outside both tables, so a missing entry could not pass for a
        // corrected one.
        EXPECT_EQ(world().preferences().GetInt("forkLiftCapacity", 99), c.capacityLevel) << c.stored;
        EXPECT_EQ(world().preferences().GetInt("forkLiftSpeed", 99), c.speedLevel) << c.stored;
    }
}

TEST_F(TruckForkLiftTest, BuyingAtTheTopKeepsTheTopAndTakesNothing) {
    GameController& controller =
        Spawn<GameController>("GameController", [](GameController& c) { c.isBonusGame = true; });
    RunFrames(1);
    controller.cash = 100;
    world().preferences().SetInt("forkLiftCapacity", 20);
    world().preferences().SetInt("forkLiftSpeed", 10);
    forkLift->Upgrade();
    forkLift->UpgradeCapacity(false);
    forkLift->UpgradeSpeed(false);
    EXPECT_EQ(forkLift->levelCapacity, 20);
    EXPECT_EQ(forkLift->levelSpeed, 10);
    EXPECT_EQ(forkLift->GetCapacity(), 75);
    // At the top the price is -1; charging it would turn 100 into 101, so the unchanged amount
    // shows that no payment takes place.
    EXPECT_EQ(controller.cash, 100);
}

TEST_F(TruckForkLiftTest, TheThirtySecondVehicleAsksForTheFarCameraWhichTheLotHoldsBackUntilThePlayerLeaves) {
    world().preferences().SetInt("forkLiftCapacity", 20);
    forkLift->Upgrade();
    // At level 0 the stack would end at 5 and never reach the thirty-second vehicle.
    ASSERT_GE(forkLift->maxVehicles, 32);
    VirtualCamera* cameras[5];
    // The loop variable is a reference to the pointer, so the assignment fills the array.
    for (VirtualCamera*& camera : cameras) camera = &Spawn<VirtualCamera>("Cam");
    CamManager& manager = Spawn<CamManager>("CamManager", [&](CamManager& m) {
        m.camWrecklot = cameras[0];
        m.camVehicle = cameras[1];
        m.camVehicleFar = cameras[2];
        m.camCreative = cameras[3];
        m.camUpgrade = cameras[4];
    });
    RunFrames(1);
    // The lot is entered before stacking, so the wish for the far camera arrives while the lot
    // camera has precedence.
    hub->OnAreaIsWrecklot(true);
    Stack(32);
    // The wish is remembered while it is held back; leaving the lot is enough to apply it, with no
    // further pick.
    EXPECT_TRUE(manager._isCameraFar);
    EXPECT_EQ(cameras[0]->priority, CamManager::kLive) << "inside the lot the lot camera stays";
    hub->OnAreaIsWrecklot(false);
    EXPECT_EQ(cameras[2]->priority, CamManager::kLive);
    // The lot camera drops to 0, so the far camera no longer competes with it.
    EXPECT_EQ(cameras[0]->priority, 0);
}

}  // namespace
}  // namespace wl
