/*
 * Runs the destroyer machine through its whole cycle: unlocking by level, lifting and moving a
 * delivered car, shredding it between two blade carriers, then opening again and taking the next.
 * A helper builds the machine with its parts under a controller at a chosen level, and cars are
 * queued by hand. The tests then step frames and follow smashStatus, from 1 while the car is
 * brought in, to 2 while it is shredded, 3 while the carriers return and -1 at rest. Tests with
 * several cases tear the level down between them, while preferences persist.
 */
#include "junk/MachineDestroyer.h"

#include "JunkFixture.h"

#include "core/GameServices.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace wl {
namespace {

// Closing moves each carrier one unit towards the middle along z. The height of 1 is shared by
// both positions, and the vibration checks measure their dips from it.
constexpr glm::vec3 kLeftOpen{0, 1, -3};
constexpr glm::vec3 kLeftClosed{0, 1, -2};
constexpr glm::vec3 kRightOpen{0, 1, 3};
constexpr glm::vec3 kRightClosed{0, 1, 2};

class MachineDestroyerTest : public test::JunkFixture {
protected:
    MachineDestroyerTest() {
        // The machine creates its cars from this template by path, so the name has to match the
        // carSmash value set below. The bare CarPicker is enough to be shredded.
        world().templates().Register("Junk/CarSmash", [](GameObject& root) { root.AddComponent<CarPicker>(); });
    }

    /// The level's controller at `level`, then the destroyer with every part, started.
    MachineDestroyer& Destroyer(int level) {
        // Stored before the controller is created, because the controller takes its level from the
        // preferences when it starts.
        world().preferences().SetInt("level", level);
        Level();
        MachineDestroyer& machine = Spawn<MachineDestroyer>("MachineDestroyer", [](MachineDestroyer& m) {
            World& w = m.world();
            Transform& root = m.transform();
            m.carSmash = "Junk/CarSmash";
            m.bladesBaseLeft = w.CreateObject("BaseLeft", &root);
            m.bladesBaseRight = w.CreateObject("BaseRight", &root);
            m.bladesBaseLeft->transform().SetLocalPosition(kLeftOpen);
            m.bladesBaseRight->transform().SetLocalPosition(kRightOpen);
            // The blades hang from their carriers, so moving a carrier takes its blades along.
            m.bladesLeft = w.CreateObject("BladesLeft", &m.bladesBaseLeft->transform());
            m.bladesRight = w.CreateObject("BladesRight", &m.bladesBaseRight->transform());
            m.elevador = w.CreateObject("Elevador", &root);
            m.posBladesLeftIni = kLeftOpen;
            m.posBladesLeftEnd = kLeftClosed;
            m.posBladesRightIni = kRightOpen;
            m.posBladesRightEnd = kRightClosed;
            // The sparks start silent, so finding them emitting later means that the machine
            // turned them on.
            for (Ref<ParticleEffect>* sparks : {&m.fxSparksLeft, &m.fxSparksRight}) {
                *sparks = w.CreateObject("Sparks", &root)
                              .AddComponent<ParticleEffect>(ParticleEffectDef{.loop = true, .playOnAwake = false});
            }
            GameObject& pile = w.CreateObject("Pile", &root);
            for (int i = 0; i < 6; ++i) w.CreateObject("PileCar", &pile.transform());
            m.pileOfCars = pile;
            m.UnlockedObject = w.CreateObject("Unlocked", &root);
            m.LockedObject = w.CreateObject("Locked", &root);
            m.textUI = w.CreateObject("Text", &root).AddComponent<Label>();
            m.bgRectangleUI = w.CreateObject("Background", &root).AddComponent<Image>();
        });
        RunFrames(1);
        return machine;
    }
    static void Deliver(MachineDestroyer& machine, int color, CarType type) {
        // The count and the two lists describe one queue and must grow together: entry i of both
        // lists belongs to the same car. Raising the count is also what earns the arrival pay.
        machine.IncCantVehicles();
        machine.vehicleColors.push_back(color);
        machine.vehicleTypes.push_back(type);
    }
    /// Ends the case's level: the machine, the controller and the player's pieces go.
    void Leave(MachineDestroyer& machine) {
        // The bus and the logs stay, as the fixture's constructor made them once for the whole
        // test. The objects built for a level must go, or the next case would run with two
        // controllers and two machines.
        for (GameObject* object : {&machine.gameObject(), &controller->gameObject(), &player->gameObject(),
                                   &forkLift->gameObject(), &joystick->gameObject()}) {
            world().Destroy(*object);
        }
        // Destruction completes during a frame, so one is run before the next level is built.
        RunFrames(1);
    }
    static float CarrierY(const MachineDestroyer& machine) {
        return machine.bladesBaseLeft->transform().localPosition().y;
    }
};

TEST_F(MachineDestroyerTest, LockedBeforeLevelTenAndUnlockedFromIt) {
    struct Case {
        int level;
        bool unlocked;
        const char* label;
    };
    // Levels 9 and 10 sit on either side of the limit, and 1 and 14 show that the answer holds
    // further away. The label changes from a lock notice to the number of waiting cars, here 0.
    for (const Case c : {Case{1, false, "LOCKED"}, Case{9, false, "LOCKED"}, Case{10, true, "VEHICLES\n0"},
                         Case{14, true, "VEHICLES\n0"}}) {
        SCOPED_TRACE(c.level);
        MachineDestroyer& machine = Destroyer(c.level);
        RunFrames(1);
        EXPECT_EQ(machine._isUnlocked, c.unlocked ? 1 : 0);
        EXPECT_EQ(machine.textUI->text(), c.label);
        EXPECT_EQ(machine.bgRectangleUI->color, c.unlocked ? machine.colorAvailable : machine.colorLocked);
        EXPECT_EQ(machine.UnlockedObject->activeSelf(), c.unlocked);
        EXPECT_EQ(machine.LockedObject->activeSelf(), !c.unlocked);
        EXPECT_EQ(machine.IsSubjectUnlocked(), c.unlocked) << "what the destroyer's panel reads";
        EXPECT_EQ(GameController::Instance->IsShatterUnlocked(), c.unlocked) << "the vehicles' rule is the same";
        Leave(machine);
    }
}

TEST_F(MachineDestroyerTest, ShreddingStartsOnlyWhenTheTwoSecondMoveIntoTheRollersIsOver) {
    MachineDestroyer& machine = Destroyer(10);
    Deliver(machine, 3, CarType::Sport);
    RunFrames(1);
    ASSERT_TRUE(machine.currentCar);
    GameObject& car = machine.currentCar->gameObject();
    EXPECT_EQ(machine.smashStatus, 1) << "spawned and lifting in the same frame";
    EXPECT_EQ(car.transform().localScale(), glm::vec3(1));
    RunFor(0.5);
    EXPECT_GT(machine.elevador->transform().localPosition().y, 0.5f) << "the elevator rises";
    // Lift and move take 1 s and 2 s. At 2.9 s the car must still be travelling, and the next 0.2
    // s carries the time past 3 s, when shredding may begin.
    RunFor(2.4);  // 1 s up, then most of the 2 s move
    EXPECT_EQ(machine.smashStatus, 1);
    EXPECT_EQ(car.transform().localScale(), glm::vec3(1)) << "nothing shredded while it moves";
    EXPECT_EQ(machine.bladesBaseLeft->transform().localPosition(), kLeftOpen);
    EXPECT_FALSE(machine.fxSparksLeft->isEmitting());
    RunFor(0.2);
    EXPECT_EQ(machine.smashStatus, 2);
    EXPECT_NEAR(glm::distance(car.transform().localPosition(), MachineDestroyer::kShredPosition), 0.0f, 1e-3f);
    // The status changes first, and the sparks, the faster rollers and the shrinking follow in the
    // frames after it.
    RunFrames(2);
    EXPECT_TRUE(machine.fxSparksLeft->isEmitting());
    EXPECT_FLOAT_EQ(machine.speedTurn, 270.0f);
    EXPECT_LT(car.transform().localScale().z, 1.0f);

    // Shredding time is not fixed here, so the loops wait for the status to change. The frame
    // limit makes a stuck machine fail the check that follows.
    for (int i = 0; i < 3000 && machine.smashStatus == 2; ++i) RunFrames(1);
    EXPECT_EQ(machine.smashStatus, 3);
    for (int i = 0; i < 3000 && machine.smashStatus == 3; ++i) RunFrames(1);
    EXPECT_EQ(machine.smashStatus, -1);
    // Compared exactly, so the return has to end by assigning the open position. Stopping merely
    // close to it would let small errors add up from car to car.
    EXPECT_EQ(machine.bladesBaseLeft->transform().localPosition(), kLeftOpen) << "set exactly open";
    EXPECT_EQ(machine.bladesBaseRight->transform().localPosition(), kRightOpen);
    RunFrames(1);
    EXPECT_FLOAT_EQ(machine.speedTurn, 30.0f) << "idle rollers";
    EXPECT_EQ(controller->GetDestroyedColor(3), 1);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(MachineDestroyerTest, EveryShreddedCarShakesTheCarriersUntilItIsFinished) {
    MachineDestroyer& machine = Destroyer(10);
    // Both cars are queued before the first starts, so the second has to be taken up by the
    // machine itself with no new delivery.
    for (int color : {1, 2}) Deliver(machine, color, CarType::Standard);
    for (int car = 0; car < 2; ++car) {
        SCOPED_TRACE(car);
        for (int i = 0; i < 600 && machine.smashStatus != 2; ++i) RunFrames(1);
        ASSERT_EQ(machine.smashStatus, 2);
        // The flag marks a running vibration. If it were still set from the first car, the second
        // would be shredded with its carriers standing still.
        EXPECT_FALSE(machine._isAnimBlade) << "a fresh car starts its own vibration";
        RunFrames(1);
        EXPECT_TRUE(machine._isAnimBlade);
        // The carriers go down towards 0.8 and back, again and again.
        float lowest = CarrierY(machine);
        // The height swings between 1 and about 0.8, so one reading could land near the top.
        // Keeping the lowest of 12 frames catches the dip, and 0.95 is clearly below rest without
        // demanding the full depth.
        for (int i = 0; i < 12; ++i) {
            RunFrames(1);
            lowest = std::min(lowest, CarrierY(machine));
        }
        EXPECT_LT(lowest, 0.95f);
        for (int i = 0; i < 3000 && machine.smashStatus == 2; ++i) RunFrames(1);
        EXPECT_FALSE(machine._isAnimBlade);
        // No more shaking: the carriers only head back up to their open height.
        float previous = CarrierY(machine);
        // A vibration left running would pull the carriers down again within these frames, so the
        // height may rise or stay but not fall.
        for (int i = 0; i < 8; ++i) {
            RunFrames(1);
            EXPECT_GE(CarrierY(machine), previous) << "the vibration stops with the car";
            previous = CarrierY(machine);
        }
    }
    for (int i = 0; i < 3000 && machine.smashStatus != -1; ++i) RunFrames(1);
    EXPECT_EQ(machine.cantVehicles, 0);
    EXPECT_TRUE(machine.vehicleTypes.empty());
    // Cash is paid out gradually. Two cars at 10 on arrival and 10 as bonus make 40 once it has
    // settled.
    RunFor(1.0);
    EXPECT_EQ(controller->cash, 2 * 10 + 2 * 10) << "earnings 10 on arrival and the bonus 10 per car";
}

TEST_F(MachineDestroyerTest, TablesPricesTextsAndStoredLevels) {
    struct Case {
        int speedLevel;
        int earningsLevel;
        int earnings;
        int speedPrice;
        int earningsPrice;
        const char* earningsText;
    };
    // The rows cover the first level, the last step before the top, the top, and levels beyond it.
    // At earnings level 19 a car pays 95 and the text offers the 100 of level 20. Stored levels of
    // 12 and 25 behave like 10 and 20.
    for (const Case c : {Case{0, 0, 10, 100, 500, "Increase pay to $12 per vehicle"},
                         Case{9, 19, 95, 5000, 20000, "Increase pay to $100 per vehicle"},
                         Case{10, 20, 100, -1, -1, "Full earnings"}, Case{12, 25, 100, -1, -1, "Full earnings"}}) {
        SCOPED_TRACE(c.earningsLevel);
        // Both levels are stored before the machine is spawned, since it loads them on starting.
        world().preferences().SetInt("machineDestroyerSpeed", c.speedLevel);
        world().preferences().SetInt("machineDestroyerEarnings", c.earningsLevel);
        MachineDestroyer& machine = Destroyer(10);
        EXPECT_EQ(machine.GetEarnings(), c.earnings);
        EXPECT_EQ(machine.GetPriceSpeed(), c.speedPrice);
        EXPECT_EQ(machine.GetPriceEarnings(), c.earningsPrice);
        EXPECT_EQ(machine.GetTextEarningsUpgrade(), c.earningsText);
        EXPECT_EQ(machine.GetBonusEarnings(), 10);
        EXPECT_EQ(world().preferences().GetInt("machineDestroyerEarnings", -1), machine.levelEarnings) << "stored back";
        // Each case builds a new machine, so the service must point to the present one and not to
        // the one destroyed by the previous case.
        EXPECT_EQ(GameServices::Of(world()).Subject(EventsManager::TriggerMachineType::Destroyer).Get(), &machine);
        Leave(machine);
    }
}

}  // namespace
}  // namespace wl
