/*
 * Checks how a lot of wrecked cars is numbered, saved and restored. Lot() builds the children, and
 * the first frame collects their cars; GetSavedCars() then reports each one by child index with a
 * flag for still being there. On a reload the stored record and the level number must be in the
 * preferences before Level() is called.
 */
#include "junk/SetMapCars.h"

#include "JunkFixture.h"

#include <gmock/gmock.h>

namespace wl {
namespace {

using ::testing::ElementsAre;
using Saved = SaveData::JunkCars;

class SetMapCarsTest : public test::JunkFixture {
protected:
    /// A lot as the level builder makes it: one child per entry, a car where the entry is true.
    SetMapCars& Lot(const std::vector<bool>& carAt) {
        World::BuildScope build(world());
        GameObject& lot = world().CreateObject("Lot");
        for (size_t i = 0; i < carAt.size(); ++i) {
            // LiveCars() finds cars by this name, so rocks must be called something else.
            GameObject& child = world().CreateObject(carAt[i] ? "Car" : "Rock", &lot.transform());
            if (!carAt[i]) continue;
            CarPicker& car = child.AddComponent<CarPicker>();
            car.isWrecklot = true;
            // The colour equals the child index, so a colour count tells which car was picked.
            car.colorID = static_cast<int>(i);
        }
        return lot.AddComponent<SetMapCars>();
    }
    int LiveCars() const {
        int count = 0;
        for (const auto& object : World::Current().objects())
            count += object->name == "Car" && !object->isBeingDestroyed();
        // Objects already marked for destruction may still be listed, so they are left out.
        return count;
    }
};

TEST_F(SetMapCarsTest, CarsAreNumberedByChildIndexAndGoneCarsAreSavedAsTaken) {
    Level();
    // The rock at index 1 leaves a gap: three cars, numbered 0, 2 and 3.
    SetMapCars& lot = Lot({true, false, true, true});
    RunFrames(1);
    ASSERT_EQ(lot.listCarPickers.size(), 3u);
    EXPECT_THAT(lot.GetSavedCars(), ElementsAre(Saved{0, true}, Saved{2, true}, Saved{3, true}));
    EXPECT_EQ(controller->cantVehicles, 3);

    // List slot 1 holds child 2. When that car is gone its slot stays, empty, and so it can still
    // be reported as taken.
    lot.listCarPickers[1]->transform().SetPosition({0, -10, 0});
    RunFor(0.5);
    ASSERT_FALSE(lot.listCarPickers[1]) << "the fallen car is gone";
    EXPECT_THAT(lot.GetSavedCars(), ElementsAre(Saved{0, true}, Saved{2, false}, Saved{3, true}));

    controller->SaveData();
    SaveData stored;
    ASSERT_TRUE(stored.LoadFromJson(world().preferences().GetString("Wrecklot.dat")));
    EXPECT_THAT(stored.junkCars, ElementsAre(Saved{0, true}, Saved{2, false}, Saved{3, true}));
    EXPECT_EQ(stored.pickedColors[2], 1);
}

// The running level is 3. A record of level 3 removes children 2 and 4 and leaves 2 of 4 cars; one
// of level 2 is ignored and leaves all 4.
struct ReloadCase {
    int savedLevel;
    int carsLeft;
};

class SetMapCarsReload : public SetMapCarsTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(SetMapCarsReload, ARecordOfThisLevelRemovesExactlyTheCarsSavedAsTaken) {
    const ReloadCase& c = GetParam();
    world().preferences().SetInt("level", 3);
    SaveData record;
    record.lastLevel = c.savedLevel;
    record.junkCars = {{0, true}, {2, false}, {3, true}, {4, false}};
    world().preferences().SetString("Wrecklot.dat", record.ToJson());
    Level();
    SetMapCars& lot = Lot({true, false, true, true, true});
    RunFrames(2);

    EXPECT_EQ(LiveCars(), c.carsLeft);
    EXPECT_EQ(controller->totalVehicles, 4) << "removed cars still count in the level's total";
    EXPECT_EQ(controller->cantVehicles, c.carsLeft);
    EXPECT_EQ(bus->junkDestroyed, 4 - c.carsLeft);
    EXPECT_FALSE(Logged("Picked:")) << "no log, colour count or cash for cars taken in an earlier run";
    EXPECT_EQ(controller->GetPickedColor(2) + controller->GetPickedColor(4), 0);
    const bool sameLevel = c.savedLevel == 3;
    EXPECT_THAT(lot.GetSavedCars(),
                ElementsAre(Saved{0, true}, Saved{2, !sameLevel}, Saved{3, true}, Saved{4, !sameLevel}));
}

INSTANTIATE_TEST_SUITE_P(Records, SetMapCarsReload, ::testing::Values(ReloadCase{3, 2}, ReloadCase{2, 4}),
                         [](const auto& test) {
                             return "SavedAtLevel" + std::to_string(test.param.savedLevel) + "With" +
                                    std::to_string(test.param.carsLeft) + "Left";
                         });

}  // namespace
}  // namespace wl
