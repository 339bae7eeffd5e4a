/*
 * Drives the press through its cycle and checks plate motion, pile, payments, upgrade tables and
 * the trigger zone. Smasher() builds a machine with its pieces and runs its first frame; Deliver()
 * queues cars, and RunWhile() steps frames until the status moves on. The status ties the tests
 * together: -1 is idle and open, 0 pressing with a car inside, 1 opening with none. Stored levels
 * have to be set before Smasher(), since the start reads them and writes the corrected values
 * back.
 */
#include "junk/MachineSmasher.h"

#include "JunkFixture.h"

#include "core/GameServices.h"
#include "junk/TriggerSmasher.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace wl {
namespace {

// The plates move along z alone and mirror each other: each travels 1.8 units, from 2 away from
// the centre to 0.2.
constexpr glm::vec3 kPlateOpenLeft{0, 1, -2};
constexpr glm::vec3 kPlateClosedLeft{0, 1, -0.2f};
constexpr glm::vec3 kPlateOpenRight{0, 1, 2};
constexpr glm::vec3 kPlateClosedRight{0, 1, 0.2f};

class MachineSmasherTest : public test::JunkFixture {
protected:
    MachineSmasherTest() {
        Level();
        // Must be the same name that Smasher() puts into carSmash, as the machine spawns its
        // display car from it.
        world().templates().Register("Junk/CarSmash", [](GameObject& root) { root.AddComponent<CarPicker>(); });
    }

    /// The smasher with plates, rams, sparks, label and a pile of `pileModels`, started.
    MachineSmasher& Smasher(int pileModels = 12) {
        MachineSmasher& machine = Spawn<MachineSmasher>("MachineSmasher", [pileModels](MachineSmasher& m) {
            World& w = m.world();
            Transform& root = m.transform();
            m.carSmash = "Junk/CarSmash";
            // The Ini values are the open end of the movement and the End values the closed one.
            m.posIniSmashLeft = kPlateOpenLeft;
            m.posEndSmashLeft = kPlateClosedLeft;
            m.posIniSmashRight = kPlateOpenRight;
            m.posEndSmashRight = kPlateClosedRight;
            // The canho parts shift and stretch at once. For a model one unit long, the left one
            // spans -3.5 to -2.5 when open and -3.5 to -0.5 when closed, so its outer end stays
            // put while the inner end reaches forward.
            m.posIniCanhoLeft = {0, 1, -3};
            m.posEndCanhoLeft = {0, 1, -2};
            m.posIniCanhoRight = {0, 1, 3};
            m.posEndCanhoRight = {0, 1, 2};
            m.scaleIniCanho = {1, 1, 1};
            m.scaleEndCanho = {1, 1, 3};
            m.smashLeft = w.CreateObject("SmashLeft", &root);
            m.smashRight = w.CreateObject("SmashRight", &root);
            m.canhoLeft = w.CreateObject("CanhoLeft", &root);
            m.canhoRight = w.CreateObject("CanhoRight", &root);
            // The plates start in the open position, because how far the press has opened is
            // measured by the plate's z.
            m.smashLeft->transform().SetLocalPosition(kPlateOpenLeft);
            m.smashRight->transform().SetLocalPosition(kPlateOpenRight);
            // The effects loop and stay silent until played, so the checks on isEmitting() see the
            // machine's own switching on and off.
            for (Ref<ParticleEffect>* sparks : {&m.fxSparksLeft, &m.fxSparksRight}) {
                *sparks = w.CreateObject("Sparks", &root)
                              .AddComponent<ParticleEffect>(ParticleEffectDef{.loop = true, .playOnAwake = false});
            }
            GameObject& pile = w.CreateObject("Pile", &root);
            for (int i = 0; i < pileModels; ++i) w.CreateObject("PileCar", &pile.transform());
            m.pileOfCars = pile;
            m.textUI = w.CreateObject("Text", &root).AddComponent<Label>();
            m.bgRectangleUI = w.CreateObject("Background", &root).AddComponent<Image>();
        });
        // Runs the start, so that levels, label and pile list are ready for the caller.
        RunFrames(1);
        return machine;
    }
    /// What an unloading vehicle does for one car.
    static void Deliver(MachineSmasher& machine, int color, CarType type) {
        // Count, colour and type have to be added together: a finished car takes one from each.
        machine.IncCantVehicles();
        machine.vehicleColors.push_back(color);
        machine.vehicleTypes.push_back(type);
    }
    static int PileShown(const MachineSmasher& machine) {
        int shown = 0;
        for (const Ref<GameObject>& model : machine.pileCarsList) shown += model->activeSelf();
        return shown;
    }
    // Open and closed differ only in z, so this one number tells how far the left plate has moved.
    static float LeftZ(const MachineSmasher& machine) { return machine.smashLeft->transform().localPosition().z; }
    /// Frames until the status changes (at most `limit`).
    void RunWhile(const MachineSmasher& machine, int status, int limit = 3000) {
        // Reaching the limit is not reported here, so a caller has to check the status or its
        // effects afterwards.
        for (int i = 0; i < limit && machine.smashStatus == status; ++i) RunFrames(1);
    }
};

// Pressing moves by a fraction of the full way, opening by a fraction of the way that is left.
// That is why the first half compares with a position and the second with a shrinking distance.
TEST_F(MachineSmasherTest, ThePlatesCloseAtHalfSpeedAndOpenAtFullSpeedTo95Percent) {
    world().preferences().SetInt("machineSmasherSpeed", 5);  // speed factor 2
    MachineSmasher& machine = Smasher();
    const float dt = 1.0f / 60.0f;
    Deliver(machine, 2, CarType::Standard);
    // This single frame both brings the car in and makes the first pressing step.
    RunFrames(1);
    ASSERT_EQ(machine.smashStatus, 0);
    // One frame of pressing moves the fraction dt x 0.5 x 2 of the way to closed.
    const float t = dt * 0.5f * 2.0f;
    EXPECT_NEAR(LeftZ(machine), kPlateOpenLeft.z + (kPlateClosedLeft.z - kPlateOpenLeft.z) * t, 1e-4f);
    EXPECT_NEAR(machine.canhoLeft->transform().localScale().z, 1.0f + 2.0f * t, 1e-4f);
    EXPECT_TRUE(machine.fxSparksLeft->isEmitting());
    EXPECT_TRUE(machine.fxSparksRight->isEmitting());
    ASSERT_TRUE(machine.currentCar);
    EXPECT_EQ(machine.currentCar->transform().localPosition(), MachineSmasher::kCarPosition);
    EXPECT_EQ(machine.currentCar->GetColorID(), 2);

    RunWhile(machine, 0);
    ASSERT_EQ(machine.smashStatus, 1) << "the car is finished, the press opens";
    EXPECT_FALSE(machine.fxSparksLeft->isEmitting());
    EXPECT_EQ(machine.cantVehicles, 0);
    EXPECT_TRUE(machine.vehicleColors.empty());
    // Opening moves twice the fraction: the plate's distance to open shrinks by dt x 2 a frame.
    const float before = kPlateOpenLeft.z - LeftZ(machine);
    RunFrames(1);
    EXPECT_NEAR(kPlateOpenLeft.z - LeftZ(machine), before * (1.0f - dt * 2.0f), 1e-4f);

    // Open again once past 95 % of the open z, and then exactly open.
    while (machine.smashStatus == 1) {
        // Gives the opening in percent: z = -1.9 is 95. The extra 2 leave room for the step that
        // crosses the mark.
        EXPECT_LE(LeftZ(machine) * 100.0f / kPlateOpenLeft.z, 95.0f + 2.0f);
        RunFrames(1);
    }
    EXPECT_EQ(machine.smashStatus, -1);
    // Steps that take a share of the remaining way never quite arrive, so this exact comparison
    // holds only because the machine sets the open position at the end.
    EXPECT_EQ(machine.smashLeft->transform().localPosition(), kPlateOpenLeft);
    EXPECT_EQ(machine.smashRight->transform().localPosition(), kPlateOpenRight);
    EXPECT_EQ(machine.canhoLeft->transform().localScale(), glm::vec3(1));
    EXPECT_EQ(machine.canhoRight->transform().localPosition(), glm::vec3(0, 1, 3));
    EXPECT_EQ(controller->GetDestroyedColor(2), 1);
    EXPECT_EQ(ErrorCount(), 0);
}

// Keeps a new car from entering while the plates are still moving apart: a delivery during opening
// only joins the queue.
TEST_F(MachineSmasherTest, ACarDeliveredWhileThePressOpensWaitsUntilItIsOpen) {
    MachineSmasher& machine = Smasher();
    Deliver(machine, 1, CarType::Car);
    RunFrames(1);
    RunWhile(machine, 0);
    ASSERT_EQ(machine.smashStatus, 1);
    Deliver(machine, 5, CarType::Van);
    int openingFrames = 0;
    while (machine.smashStatus == 1) {
        EXPECT_FALSE(machine.currentCar) << "nothing enters the opening press";
        RunFrames(1);
        ++openingFrames;
    }
    // Makes sure the loop above really watched an opening. At speed 1, going from fully closed to
    // the 95 % mark takes roughly 170 frames.
    EXPECT_GT(openingFrames, 10);
    EXPECT_EQ(machine.smashStatus, -1);
    RunFrames(1);
    EXPECT_EQ(machine.smashStatus, 0) << "the waiting car goes in the frame after the press is open";
    ASSERT_TRUE(machine.currentCar);
    EXPECT_EQ(machine.currentCar->GetCarType(), CarType::Van);
}

TEST_F(MachineSmasherTest, ThePileNeverShowsItsLastModel) {
    struct Case {
        int models;
        int queued;
        int shown;
    };
    // The visible count is the smaller of queued - 1 and models - 1: one car is in the press, and
    // the last model stays hidden. Five queued with four models give min(4, 3) = 3; four queued
    // with one model give 0.
    for (const Case c : {Case{5, 5, 4}, Case{4, 5, 3}, Case{12, 1, 0}, Case{12, 3, 2}, Case{1, 4, 0}}) {
        SCOPED_TRACE(testing::Message() << c.models << " models, " << c.queued << " queued");
        MachineSmasher& machine = Smasher(c.models);
        for (int i = 0; i < c.queued; ++i) Deliver(machine, 0, CarType::Standard);
        EXPECT_EQ(PileShown(machine), c.shown);
        RunFrames(1);
        EXPECT_EQ(PileShown(machine), c.shown) << "the spawn into the press refreshes it the same way";
        // Each case needs a machine with its own pile, so the old one goes first and gets a frame
        // to disappear.
        world().Destroy(machine.gameObject());
        RunFrames(1);
    }
}

TEST_F(MachineSmasherTest, EachArrivalIsPaidAndEachFinishedCarPaysThree) {
    MachineSmasher& machine = Smasher();
    controller->multiplier = 2;
    // The arrival takes one off this counter, so it starts at 1 to end at 0.
    controller->cantVehicles = 1;
    Deliver(machine, 0, CarType::Standard);
    EXPECT_EQ(controller->cantVehicles, 0);
    EXPECT_EQ(lightPulses, 1);
    RunFrames(1);
    EXPECT_EQ(machine.textUI->text(), "VEHICLES\n1");
    EXPECT_EQ(machine.bgRectangleUI->color, machine.colorAvailable);
    RunWhile(machine, 0);
    // Payments come in over time, so the cash is compared only after a second more: 2 x 2 + 3 = 7.
    RunFor(1.0);
    EXPECT_EQ(controller->cash, 2 * 2 + 3) << "earnings 2 times the multiplier, the bonus 3 without it";
    EXPECT_EQ(machine.textUI->text(), "VEHICLES\n0");
}

TEST_F(MachineSmasherTest, TablesPricesTextsAndStoredLevels) {
    struct Case {
        const char* name;
        int speedLevel;
        int earningsLevel;
        float speed;
        int earnings;
        int speedPrice;
        int earningsPrice;
        const char* speedText;
        const char* earningsText;
    };
    // Speed grows by 0.2 a level, so level 4 gives 1.8 and level 10 gives 3.0. The last two rows
    // store levels outside the tables, which must behave exactly like the nearest valid level.
    const Case cases[] = {
        {"start", 0, 0, 1.0f, 2, 20, 15, "Increase speed process by 10%", "Increase pay to $3 per vehicle"},
        {"middle", 4, 10, 1.8f, 18, 500, 1600, "Increase speed process by 10%", "Increase pay to $20 per vehicle"},
        {"top", 10, 20, 3.0f, 40, -1, -1, "Full speed", "Full earnings"},
        {"beyond the tables, cut back", 15, 25, 3.0f, 40, -1, -1, "Full speed", "Full earnings"},
        {"below the tables, held at 0", -3, -1, 1.0f, 2, 20, 15, "Increase speed process by 10%",
         "Increase pay to $3 per vehicle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world().preferences().SetInt("machineSmasherSpeed", c.speedLevel);
        world().preferences().SetInt("machineSmasherEarnings", c.earningsLevel);
        MachineSmasher& machine = Smasher();
        EXPECT_FLOAT_EQ(machine.GetSpeed(), c.speed);
        EXPECT_EQ(machine.GetEarnings(), c.earnings);
        EXPECT_EQ(machine.GetPriceSpeed(), c.speedPrice);
        EXPECT_EQ(machine.GetPriceEarnings(), c.earningsPrice);
        EXPECT_EQ(machine.GetTextSpeedUpgrade(), c.speedText);
        EXPECT_EQ(machine.GetTextEarningsUpgrade(), c.earningsText);
        // The fallback -9 is not a level the machine can hold, so a missing key fails the check
        // instead of passing as 0.
        EXPECT_EQ(world().preferences().GetInt("machineSmasherSpeed", -9), machine.levelSpeed) << "stored back";
        EXPECT_EQ(world().preferences().GetInt("machineSmasherEarnings", -9), machine.levelEarnings);
        // Each round creates a new machine, so the registered subject must follow the newest one.
        EXPECT_EQ(GameServices::Of(world()).Subject(EventsManager::TriggerMachineType::Smasher).Get(), &machine);
        world().Destroy(machine.gameObject());
        RunFrames(1);
    }
}

TEST_F(MachineSmasherTest, BuyingTakesThePriceOfTheStepAndStoresTheLevel) {
    MachineSmasher& machine = Smasher();
    controller->cash = 100;
    // The first earnings step costs 15: 100 - 15 = 85.
    machine.UpgradeEarnings(false);
    EXPECT_EQ(machine.levelEarnings, 1);
    EXPECT_EQ(controller->cash, 85);
    EXPECT_EQ(world().preferences().GetInt("machineSmasherEarnings", 0), 1);
    machine.UpgradeSpeed(true);
    EXPECT_EQ(machine.levelSpeed, 1);
    EXPECT_EQ(controller->cash, 85) << "a free step costs nothing";
}

TEST_F(MachineSmasherTest, TheZoneTakesItsPlaceAndTellsThePlayerComingAndGoing) {
    std::vector<int> events;
    Spawn<MachineSmasher>("MachineSmasher");
    TriggerSmasher& zone = Spawn<TriggerSmasher>("Zone");
    // Logs an entry as the positive type value and an exit as the negative one, so one list shows
    // both direction and order. This works for the smasher because its value is 1; 0 would look
    // the same both ways.
    struct Watch : Component {
        std::vector<int>* log = nullptr;
        void Enter(EventsManager::TriggerMachineType type) { log->push_back(static_cast<int>(type)); }
        void Exit(EventsManager::TriggerMachineType type) { log->push_back(-static_cast<int>(type)); }
    };
    // The log pointer is set during the spawn, before the subscriptions below can call the
    // handlers.
    Watch& watch = Spawn<Watch>("Watch", [&](Watch& w) { w.log = &events; });
    EventsManager::Instance->ActionTriggerMachinesEnters.Subscribe(&watch, &Watch::Enter);
    EventsManager::Instance->ActionTriggerMachinesExit.Subscribe(&watch, &Watch::Exit);
    RunFrames(1);
    EXPECT_EQ(zone.transform().localPosition(), TriggerSmasher::kLocalPosition);
    EXPECT_EQ(TriggerSmasher::Instance.Get(), &zone);
    // Taken just before the contacts, so that only pulses caused by the zone could change the sum.
    const int pulses = mediumPulses + lightPulses;
    Collider& playerCollider = Other("MainCharacter");
    zone.OnTriggerEnter(playerCollider);
    // A collider other than the player leaves first; if it counted, the log would hold a second
    // -1.
    zone.OnTriggerExit(Other("Car"));
    zone.OnTriggerExit(playerCollider);
    EXPECT_EQ(events, (std::vector<int>{1, -1}));
    EXPECT_EQ(mediumPulses + lightPulses, pulses) << "no pulse at the smasher's zone";
    // The watcher writes into the local events list, so it is detached before that list goes out
    // of scope.
    EventsManager::Instance->ActionTriggerMachinesEnters.Unsubscribe(&watch, &Watch::Enter);
    EventsManager::Instance->ActionTriggerMachinesExit.Unsubscribe(&watch, &Watch::Exit);
}

}  // namespace
}  // namespace wl
