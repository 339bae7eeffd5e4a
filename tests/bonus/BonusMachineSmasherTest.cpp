/*
 * Drives two machines that consume delivered vehicles, a press and a bladed destroyer, by filling
 * their lists directly and then stepping frames. Deliver plays the part of an unloading vehicle,
 * after which the machine places a car from its template and works through smashStatus. The tests
 * check which vehicle is taken next, how many slots the pile shows, and how plates and blades move
 * in each state.
 */
#include "bonus/BonusMachineSmasher.h"

#include "bonus/BonusCarPicker.h"
#include "bonus/BonusFixture.h"
#include "bonus/BonusMachineDestroyer.h"

#include <vector>

namespace wl {
namespace {

class BonusMachineTest : public test::BonusFixture {
protected:
    BonusMachineTest() {
        // The machines place cars by template path, and the picker added here is what currentCar
        // is read through for its type.
        world().templates().Register("Bonus/CarSmash", [](GameObject& root) { root.AddComponent<BonusCarPicker>(); });
    }
    // Slots are created in order as children of the pile, so Shown reports them by child index.
    GameObject& PileWith(int slots) {
        GameObject& pile = world().CreateObject("Pile");
        for (int i = 0; i < slots; ++i) world().CreateObject("Slot", &pile.transform());
        return pile;
    }
    static std::vector<bool> Shown(const GameObject& pile) {
        std::vector<bool> shown;
        for (int i = 0; i < pile.transform().childCount(); ++i)
            shown.push_back(pile.transform().GetChild(i)->gameObject().activeSelf());
        return shown;
    }
    template <typename Machine>
    static void Deliver(Machine& machine, int color, CarType type) {
        // One delivery is a count plus one entry in both lists. The three must stay in step, since
        // the machine reads colour and type from the lists' ends.
        machine.IncCantVehicles();
        machine.vehicleColors.push_back(color);
        machine.vehicleTypes.push_back(type);
    }
};

TEST_F(BonusMachineTest, PressTakesTheLatestDeliveryAndThePileShowsTheOthersWaiting) {
    GameObject& pile = PileWith(10);
    BonusMachineSmasher& smasher = Spawn<BonusMachineSmasher>("Smasher", [&](BonusMachineSmasher& m) {
        m.carSmash = "Bonus/CarSmash";
        m.pileOfCars = &pile;
    });
    lot->cantVehicles = 4;
    RunFrames(1);
    const CarType types[] = {CarType::Car, CarType::F1, CarType::Van, CarType::Truck};
    for (int i = 0; i < 4; ++i) Deliver(smasher, i % 2, types[i]);
    EXPECT_EQ(lot->cantVehicles, 0) << "each delivery leaves the lot";
    EXPECT_EQ(lightPulses, 4);
    RunFrames(1);
    ASSERT_TRUE(smasher.currentCar);
    EXPECT_EQ(smasher.currentCar->GetCarType(), CarType::Truck) << "the 4th delivered";
    // The vehicle in the press still counts among the 4 but is not drawn in the pile, which leaves
    // 4 - 1 = 3 slots lit.
    EXPECT_EQ(Shown(pile), (std::vector<bool>{true, true, true, false, false, false, false, false, false, false}));
    while (smasher.cantVehicles == 4) RunFrames(1);
    // Truck has been dropped from the back, leaving Car, F1, Van.
    EXPECT_EQ(smasher.vehicleTypes.back(), CarType::Van) << "next comes the 3rd delivered";
    while (smasher.smashStatus != 0) RunFrames(1);
    EXPECT_EQ(smasher.currentCar->GetCarType(), CarType::Van);
}

TEST_F(BonusMachineTest, APileNeverShowsItsLastSlot) {
    GameObject& pile = PileWith(5);
    BonusMachineSmasher& smasher =
        Spawn<BonusMachineSmasher>("Smasher", [&](BonusMachineSmasher& m) { m.pileOfCars = &pile; });
    RunFrames(1);
    for (int i = 0; i < 12; ++i) Deliver(smasher, 0, CarType::Car);
    // No frame runs after the deliveries, so the pile is refreshed during the delivery itself.
    // Twelve vehicles on 5 slots stop at 4 shown.
    EXPECT_EQ(Shown(pile), (std::vector<bool>{true, true, true, true, false}));
}

TEST_F(BonusMachineTest, PressClosesByHalfTheFrameTimeAndOpensByAll) {
    GameObject& plate = world().CreateObject("Plate");
    plate.transform().SetLocalPosition({0, 0, -2});
    BonusMachineSmasher& smasher = Spawn<BonusMachineSmasher>("Smasher", [&](BonusMachineSmasher& m) {
        m.carSmash = "Bonus/CarSmash";
        m.smashLeft = &plate;
        m.posIniSmashLeft = {0, 0, -2};
        m.posEndSmashLeft = {0, 0, 0};
    });
    RunFrames(1);
    Deliver(smasher, 0, CarType::Car);
    RunFrames(1);  // placed and pressed once in the same frame
    const float dt = kFrame;
    // Closing moves the plate by half of dt times the distance to the end position. With a dt of
    // 0.02 it would go from -2 to -1.98.
    EXPECT_NEAR(plate.transform().localPosition().z, -2.0f + 2.0f * 0.5f * dt, 1e-4f);
    while (smasher.smashStatus == 0) RunFrames(1);
    const float before = plate.transform().localPosition().z;
    RunFrames(1);
    // Opening covers dt times the remaining distance, so the step shrinks as the plate nears -2.
    // From -1 with a dt of 0.02 it would reach -1.02.
    EXPECT_NEAR(plate.transform().localPosition().z, before + (-2.0f - before) * dt, 1e-4f);
}

TEST_F(BonusMachineTest, BladesTurnSlowlyWhileEmptyAndFastWhileCutting) {
    GameObject& blade = world().CreateObject("Blade");
    BonusMachineDestroyer& destroyer = Spawn<BonusMachineDestroyer>("Destroyer", [&](BonusMachineDestroyer& m) {
        m.carSmash = "Bonus/CarSmash";
        m.bladesLeft = &blade;
    });
    RunFrames(2);
    EXPECT_FLOAT_EQ(destroyer.speedTurn, 30.0f);
    Deliver(destroyer, 1, CarType::Sport);
    while (destroyer.smashStatus != 2) RunFrames(1);
    // One more frame lets the blades take up the speed that belongs to the state just reached.
    RunFrames(1);
    EXPECT_FLOAT_EQ(destroyer.speedTurn, 270.0f);
    while (destroyer.smashStatus != -1) RunFrames(1);
    EXPECT_EQ(destroyer.cantVehicles, 0);
    RunFrames(1);
    EXPECT_FLOAT_EQ(destroyer.speedTurn, 30.0f);
}

}  // namespace
}  // namespace wl
