/*
 * Runs the magnet machine in a small scene and checks it from the outside. The fixture builds the
 * machine with its scene pieces, queues cars the way an unloading vehicle would, then steps frames
 * and reads the status, label, pile, cash, animator states and stored preferences. Status,
 * currentCar and the queue are tied together: a car's end pops the queue and lets the next one in.
 * Levels must be in the preferences before Machine() is called, because its first frame settles
 * them.
 */
#include "junk/MachineIman.h"

#include "JunkFixture.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <gmock/gmock.h>

#include <utility>

namespace wl {
namespace {

using ::testing::ElementsAre;

class MachineImanTest : public test::JunkFixture {
protected:
    MachineImanTest() {
        Level();
        // The name has to equal the carSmash value given in Machine(), or the machine has no car
        // to show. A bare CarPicker is enough here, since the tests read nothing but its colour,
        // type and transform.
        world().templates().Register("Vehicles/CarSmash", [](GameObject& root) { root.AddComponent<CarPicker>(); });
        // The comparison adds 1 for an upgrade sound and 0 for another one, so unrelated sounds
        // don't disturb the count.
        sound->onPlay = [this](SoundEffect effect) { upgradeSounds += effect == SoundEffect::Upgrade; };
    }

    /// The magnet machine with every scene-given piece, started.
    MachineIman& Machine() {
        MachineIman& machine = Spawn<MachineIman>("MachineIman", [](MachineIman& m) {
            World& w = m.world();
            Transform& root = m.transform();
            m.carSmash = "Vehicles/CarSmash";
            GameObject& holder = w.CreateObject("ContainerIman", &root);
            // The holder sits at y 6 and its child Hold at -1 below it, which puts the hold point
            // at world (0, 5, 0). The magnet test compares against that literal, so change them
            // together.
            holder.transform().SetLocalPosition({0, 6, 0});
            m.containerIman = holder;
            GameObject& spawn = w.CreateObject("Spawn", &root);
            spawn.transform().SetLocalPosition({-5, 1, 0});
            GameObject& hold = w.CreateObject("Hold", &holder.transform());
            hold.transform().SetLocalPosition({0, -1, 0});
            GameObject& rollers = w.CreateObject("Rollers", &root);
            rollers.transform().SetLocalPosition({0, 2, 0});
            // The order is fixed, as the positions are addressed by index: 0 is where a car
            // appears, 1 the hold point under the container, 2 the rollers.
            m.vehiclePositions = {Ref<GameObject>(spawn), Ref<GameObject>(hold), Ref<GameObject>(rollers)};
            m.animator = m.gameObject().AddComponent<Animator>();
            for (Ref<GameObject>* blades : {&m.bladesLeft, &m.bladesRight}) {
                GameObject& roller = w.CreateObject("Blades", &root);
                // This rest height of 1.65 is repeated in the roller checks, which expect the
                // blades to leave it during the shake and to return to it.
                roller.transform().SetLocalPosition({0, 1.65f, 0});
                *blades = roller;
            }
            // With playOnAwake off, an emitting effect proves that the machine itself switched it
            // on.
            for (Ref<ParticleEffect>* sparks : {&m.fxSparksA, &m.fxSparksB}) {
                *sparks = w.CreateObject("Sparks", &root)
                              .AddComponent<ParticleEffect>(ParticleEffectDef{.loop = true, .playOnAwake = false});
            }
            GameObject& pile = w.CreateObject("Pile", &root);
            for (int i = 0; i < 12; ++i) w.CreateObject("PileCar", &pile.transform());
            m.pileOfCars = pile;
            m.UnlockedObject = w.CreateObject("Unlocked", &root);
            m.LockedObject = w.CreateObject("Locked", &root);
            m.textUI = w.CreateObject("Text", &root).AddComponent<Label>();
            m.bgRectangleUI = w.CreateObject("Background", &root).AddComponent<Image>();
        });
        // The first "state", 0, is no change for the animator; the frame's last value is what shows.
        machine.animator->OnIntegerChanged("state", [this](int state) { states.push_back(state); });
        // The first frame runs the machine's start, so levels, label and pile list can be read as
        // soon as Machine() returns. The animator listener is attached before it and misses no
        // state change.
        RunFrames(1);
        return machine;
    }

    /// What an unloading vehicle does for one car.
    static void Deliver(MachineIman& machine, int color, CarType type) {
        // The count goes up before the two lists grow; after the call all three agree again. The
        // arrival also pays the player and takes one off controller->cantVehicles, so tests which
        // check that counter set it beforehand.
        machine.IncCantVehicles();
        machine.vehicleColors.push_back(color);
        machine.vehicleTypes.push_back(type);
    }
    // Each active model adds 1 and each inactive one 0. The list is filled at the start, so the
    // count means something only after the first frame.
    static int PileShown(const MachineIman& machine) {
        int shown = 0;
        for (const Ref<GameObject>& model : machine.pileCarsList) shown += model->activeSelf();
        return shown;
    }

    // Collects the values of the animator's "state" in the order they were reported.
    std::vector<int> states;
    int upgradeSounds = 0;
};

// A stored capacity level of 3 must come out as 20, in the field and in the preferences alike.
// Level 20 gives room for 50 vehicles, the number the label shows after the slash.
TEST_F(MachineImanTest, StartUnlocksTheMachineAndHoldsItsCapacityComplete) {
    world().preferences().SetInt("machineImanCapacity", 3);
    MachineIman& machine = Machine();
    EXPECT_EQ(machine._isUnlocked, 1);
    EXPECT_EQ(machine.levelCapacity, 20);
    EXPECT_EQ(world().preferences().GetInt("machineImanCapacity", -1), 20);
    EXPECT_TRUE(machine.UnlockedObject->activeSelf());
    EXPECT_FALSE(machine.LockedObject->activeSelf());
    EXPECT_EQ(machine.pileCarsList.size(), 12u);
    EXPECT_EQ(PileShown(machine), 0);
    EXPECT_EQ(machine.GetCapacity(), 50);
    EXPECT_EQ(machine.textUI->text(), "VEHICLES\n0/50");
}

TEST_F(MachineImanTest, TenVehiclesInOneVisitArePaidAsTenStreamsOfSingleUnits) {
    MachineIman& machine = Machine();
    // Set to the number of deliveries, as each arrival takes one off: 10 - 10 leaves 0.
    controller->cantVehicles = 10;
    // The modulo keeps the colours within 0 to 7, so the last two cars reuse colours 0 and 1.
    for (int i = 0; i < 10; ++i) Deliver(machine, i % 8, CarType::Car);
    EXPECT_EQ(controller->cantVehicles, 0);
    EXPECT_EQ(lightPulses, 10);
    EXPECT_EQ(controller->cash, 10) << "the first unit of each payment comes at once";
    EXPECT_EQ(PileShown(machine), 9) << "the tenth is the one in the machine";
    RunFrames(1);
    EXPECT_EQ(machine.textUI->text(), "VEHICLES\n10/50");
    // By now each of the ten streams has paid its second unit: 10 + 10 = 20.
    RunFor(0.1);
    EXPECT_EQ(controller->cash, 20);
    // At earnings level 0 a vehicle is worth 15, so ten finished streams give 10 x 15 = 150. The
    // first car is still under the magnet after 1.5 s, so no bonus is mixed in.
    RunFor(1.4);
    EXPECT_EQ(controller->cash, 150);
}

// The cases surround the limit of 50: 49 is not full, 50 is, and 51 still is, so a plain equality
// test in IsFull() would fail the last one.
struct LabelCase {
    int queued;
    const char* text;
    bool full;
};

class MachineImanLabel : public MachineImanTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(MachineImanLabel, LabelShowsTheQueueAgainstTheCapacity) {
    const LabelCase& c = GetParam();
    MachineIman& machine = Machine();
    // Deliveries are not refused at the limit, which is how the label can reach 51/50.
    for (int i = 0; i < c.queued; ++i) Deliver(machine, 0, CarType::Standard);
    RunFrames(1);
    EXPECT_EQ(machine.textUI->text(), c.text);
    // Label, background colour and IsFull() are checked together because they must switch at the
    // same count.
    EXPECT_EQ(machine.bgRectangleUI->color, c.full ? machine.colorFull : machine.colorAvailable);
    EXPECT_EQ(machine.IsFull(), c.full);
}

INSTANTIATE_TEST_SUITE_P(Queues, MachineImanLabel,
                         ::testing::Values(LabelCase{1, "VEHICLES\n1/50", false},
                                           LabelCase{49, "VEHICLES\n49/50", false}, LabelCase{50, "FULL\n50/50", true},
                                           LabelCase{51, "FULL\n51/50", true}),
                         [](const auto& test) { return "Queued" + std::to_string(test.param.queued); });

// Follows one car through the whole cycle. Status 2 is the wait under the magnet, 4 the time in
// the container, 6 the release, 7 the rollers at work and -1 an idle machine. The run times below
// sit just before and just after each change, so altering a duration in the machine means altering
// them too.
TEST_F(MachineImanTest, ACarGoesThroughMagnetAndRollersAndPaysItsBonus) {
    MachineIman& machine = Machine();
    controller->multiplier = 3;
    controller->cantVehicles = 1;
    Deliver(machine, 4, CarType::Standard);
    RunFrames(1);
    EXPECT_THAT(states, ElementsAre(1)) << "0 at the spawn, 1 in the same frame";
    EXPECT_EQ(machine.smashStatus, 2);
    ASSERT_TRUE(machine.currentCar);
    // Held as a reference because the checks need this same car after it changes parents. Nothing
    // uses it once the loop below runs the car to its end.
    GameObject& car = machine.currentCar->gameObject();
    EXPECT_EQ(car.transform().position(), machine.vehiclePositions[0]->transform().position());
    EXPECT_EQ(car.transform().localScale(), glm::vec3(2));

    // One frame plus 2.45 s is about 2.47 s, just short of the 2.5 s limit; the next 0.1 s crosses
    // it.
    RunFor(2.45);
    EXPECT_EQ(machine.smashStatus, 2) << "2.5 s under the magnet";
    RunFor(0.1);
    EXPECT_THAT(states, ElementsAre(1, 2));
    EXPECT_EQ(car.transform().parent(), &machine.containerIman->transform());
    RunFor(0.5);
    EXPECT_NEAR(glm::distance(car.transform().position(), glm::vec3(0, 5, 0)), 0.0f, 1e-3f) << "at the hold point";

    // The hold began at 2.5 s and the clock now reaches about 5.47 s, so the 3 s are not quite
    // over. The following 0.1 s passes 5.5 s and releases the car.
    RunFor(2.4);
    EXPECT_EQ(machine.smashStatus, 4) << "3 s held";
    RunFor(0.1);
    EXPECT_EQ(machine.smashStatus, 6);
    // The rollers turn nine times faster while they work on a car, 270 against 30 at rest, and
    // must drop back to 30 afterwards.
    EXPECT_FLOAT_EQ(machine.speedTurn, 270.0f);
    EXPECT_EQ(car.transform().parent(), nullptr);
    RunFor(0.55);
    EXPECT_EQ(machine.smashStatus, 7);
    EXPECT_TRUE(machine.fxSparksA->isEmitting());
    EXPECT_TRUE(machine.fxSparksB->isEmitting());
    // A few frames give the shake time to move the blades off their rest height before it is
    // compared.
    RunFrames(3);
    EXPECT_NE(machine.bladesLeft->transform().localPosition().y, 1.65f) << "the rollers shake";

    // The frame limit ends the loop even if the machine gets stuck, and the status check after it
    // then reports the failure.
    for (int frame = 0; frame < 1200 && machine.smashStatus != -1; ++frame) RunFrames(1);
    EXPECT_EQ(machine.smashStatus, -1);
    EXPECT_EQ(machine.cantVehicles, 0);
    EXPECT_TRUE(machine.vehicleColors.empty());
    EXPECT_TRUE(machine.vehicleTypes.empty());
    EXPECT_THAT(states, ElementsAre(1, 2, 3));
    EXPECT_FLOAT_EQ(machine.speedTurn, 30.0f);
    EXPECT_FALSE(machine.fxSparksA->isEmitting());
    EXPECT_FLOAT_EQ(machine.bladesLeft->transform().localPosition().y, 1.65f);
    EXPECT_FLOAT_EQ(machine.bladesRight->transform().localPosition().y, 1.65f);
    // A shake tween that outlived the car would push the blades off 1.65 again during this extra
    // half second.
    RunFor(0.5);
    EXPECT_FLOAT_EQ(machine.bladesLeft->transform().localPosition().y, 1.65f) << "their tweens are gone";
    EXPECT_EQ(controller->GetDestroyedColor(4), 1);
    // Earnings of 15 times the multiplier 3 make 45. The bonus of 2 is added after the
    // multiplication; multiplied as well, the sum would be 51.
    EXPECT_EQ(controller->cash, 45 + 2) << "earnings times the multiplier, the bonus without it";
    EXPECT_LT(machine.angleX, 0.0f) << "the rollers turn";
    EXPECT_EQ(ErrorCount(), 0);
}

// Destroying the display car from outside must end its turn like a normal finish and also cancel
// its pending timer. Otherwise the timer would act on the car that follows.
TEST_F(MachineImanTest, ADisplayCarThatVanishesMidWayCountsAsFinishedAndTheNextOneRunsItsOwnTimes) {
    MachineIman& machine = Machine();
    controller->cantVehicles = 2;
    Deliver(machine, 1, CarType::Car);
    Deliver(machine, 2, CarType::Sport);
    // At 4 s the first car has been held since 2.5 s, so its 3 s timer would fire at 5.5 s.
    RunFor(4.0);
    ASSERT_EQ(machine.smashStatus, 4);
    world().Destroy(machine.currentCar->gameObject());
    RunFrames(2);
    EXPECT_EQ(machine.cantVehicles, 1);
    EXPECT_EQ(machine.smashStatus, 2) << "the next car is under the magnet";
    // This runs to about 6 s, past the moment the old timer was due, yet the second car has had
    // only 2 of its 2.5 s under the magnet. A status of 4 here could come only from the old timer.
    RunFor(2.0);
    EXPECT_EQ(machine.smashStatus, 2) << "the vanished car's 3 s timer did not move the next one on";
    EXPECT_FLOAT_EQ(machine.speedTurn, 30.0f);
    RunFor(0.6);
    EXPECT_EQ(machine.smashStatus, 4);
    EXPECT_EQ(ErrorCount(), 0);
}

// Spawning reads the back of the lists and finishing removes the back, whichever car was shown.
// With 1 and 2 queued, 2 is shown first; 5 arrives meanwhile and is popped in its place. So 2 is
// shown again, then 1, and the Van never appears.
TEST_F(MachineImanTest, QueueWorksAsAStackOfColoursAndTypes) {
    MachineIman& machine = Machine();
    controller->cantVehicles = 3;
    Deliver(machine, 1, CarType::Car);
    Deliver(machine, 2, CarType::Sport);
    std::vector<std::pair<int, CarType>> shown;
    const CarPicker* last = nullptr;
    bool thirdDelivered = false;
    // Goes on until the queue is empty and the last display car is gone, with a frame limit
    // against an endless run.
    for (int frame = 0; frame < 60 * 60 && (machine.cantVehicles > 0 || machine.currentCar); ++frame) {
        RunFrames(1);
        // A car stays current for many frames; comparing with the last pointer records it once.
        if (const CarPicker* car = machine.currentCar.Get(); car && car != last) {
            shown.emplace_back(car->colorID, car->carType);
            last = car;
        }
        // Status 4 lasts many frames and comes back with each car, so the flag keeps this to a
        // single delivery.
        if (!thirdDelivered && machine.smashStatus == 4) {
            // Arrives while the first is under the magnet: the first one's end pops its entries.
            Deliver(machine, 5, CarType::Van);
            thirdDelivered = true;
        }
    }
    EXPECT_THAT(shown, ElementsAre(std::make_pair(2, CarType::Sport), std::make_pair(2, CarType::Sport),
                                   std::make_pair(1, CarType::Car)));
    EXPECT_EQ(machine.cantVehicles, 0);
    EXPECT_TRUE(machine.vehicleColors.empty());
    EXPECT_EQ(PileShown(machine), 0);
}

// ---- upgrades -------------------------------------------------------------------------------

struct UpgradeTextCase {
    int speedLevel;
    int earningsLevel;
    // A price of -1, here and for the earnings, means there is no further step to buy.
    int priceSpeed;
    const char* textSpeed;
    int priceEarnings;
    const char* textEarnings;
};

class MachineImanUpgradeTexts : public MachineImanTest, public ::testing::WithParamInterface<UpgradeTextCase> {};

TEST_P(MachineImanUpgradeTexts, PricesAndTextsDescribeTheNextStep) {
    const UpgradeTextCase& c = GetParam();
    // Stored before Machine(), so that the start finds these levels.
    world().preferences().SetInt("machineImanSpeed", c.speedLevel);
    world().preferences().SetInt("machineImanEarnings", c.earningsLevel);
    MachineIman& machine = Machine();
    EXPECT_EQ(machine.GetPriceSpeed(), c.priceSpeed);
    EXPECT_EQ(machine.GetTextSpeedUpgrade(), c.textSpeed);
    EXPECT_EQ(machine.GetPriceEarnings(), c.priceEarnings);
    EXPECT_EQ(machine.GetTextEarningsUpgrade(), c.textEarnings);
    EXPECT_EQ(machine.GetPriceCapacity(), -1);
    EXPECT_EQ(machine.GetTextCapacityUpgrade(), "Full capacity");
}

// Level 9 is the last with a step to buy and level 10 the top; 15 and 12 lie beyond the tables and
// must read like the top. The pay text names the next level's amount: 16 at level 0, 25 at level
// 9.
INSTANTIATE_TEST_SUITE_P(Levels, MachineImanUpgradeTexts,
                         ::testing::Values(UpgradeTextCase{0, 0, 50, "Increase speed process by 10%", 500,
                                                           "Increase pay to $16 per vehicle"},
                                           UpgradeTextCase{9, 9, 20000, "Increase speed process by 10%", 20000,
                                                           "Increase pay to $25 per vehicle"},
                                           UpgradeTextCase{10, 10, -1, "Full speed", -1, "Full earnings"},
                                           UpgradeTextCase{15, 12, -1, "Full speed", -1, "Full earnings"}),
                         [](const auto& test) {
                             return "Speed" + std::to_string(test.param.speedLevel) + "Earnings" +
                                    std::to_string(test.param.earningsLevel);
                         });

// The argument tells whether the step is free. Level 1 gives a speed of 1.2, and the first speed
// step costs 50, so 1000 becomes 950.
TEST_F(MachineImanTest, BuyingAStepTakesItsPriceAndStoresTheLevel) {
    MachineIman& machine = Machine();
    controller->cash = 1000;
    machine.UpgradeSpeed(false);
    EXPECT_EQ(controller->cash, 950);
    EXPECT_EQ(machine.levelSpeed, 1);
    EXPECT_FLOAT_EQ(machine.GetSpeed(), 1.2f);
    EXPECT_EQ(world().preferences().GetInt("machineImanSpeed", -1), 1);

    machine.UpgradeEarnings(true);
    EXPECT_EQ(controller->cash, 950) << "a free step costs nothing";
    EXPECT_EQ(machine.GetEarnings(), 16);
    // The price is -1 at the complete capacity. Subtracting it unchecked would raise the cash to
    // 951. The upgrade sound is still counted, which makes three.
    machine.UpgradeCapacity(false);
    EXPECT_EQ(controller->cash, 950) << "the capacity is complete: nothing to pay";
    EXPECT_EQ(machine.levelCapacity, 20);
    EXPECT_EQ(upgradeSounds, 3);
}

TEST_F(MachineImanTest, LevelsAreHeldAtTheTopOfTheirTables) {
    world().preferences().SetInt("machineImanSpeed", 15);
    world().preferences().SetInt("machineImanEarnings", 10);
    MachineIman& machine = Machine();
    EXPECT_EQ(machine.levelSpeed, 10);
    EXPECT_EQ(world().preferences().GetInt("machineImanSpeed", -1), 10) << "stored back";
    controller->cash = 100;
    // Tries the free and the paid way at the top level; neither may go past 10 or touch the cash.
    machine.UpgradeEarnings(true);
    machine.UpgradeEarnings(false);
    EXPECT_EQ(machine.levelEarnings, 10);
    EXPECT_EQ(machine.GetEarnings(), 25);
    EXPECT_EQ(controller->cash, 100) << "the top step has no price to take";
}

}  // namespace
}  // namespace wl
