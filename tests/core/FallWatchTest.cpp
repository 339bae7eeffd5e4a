/*
 * Walks one FallWatch through a series of moves of a car and its parent, and checks after each
 * that the answer follows the car's world height and not its local one. The steps build on each
 * other's positions, so their order matters.
 */
#include "core/FallWatch.h"

#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace wl {
namespace {

using FallWatchTest = test::WorldFixture;

TEST_F(FallWatchTest, ItSeesEveryWayOfGettingBelowAndStaysTrueWhileThere) {
    GameObject& lot = world().CreateObject("Lot");
    GameObject& car = world().CreateObject("Car", &lot.transform());
    car.transform().SetLocalPosition({0, 1, 0});
    FallWatch watch(-5.0f);
    FallWatch higher(2.0f);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool below;
    };
    EXPECT_TRUE(higher.Below(car.transform())) << "each watch has its own line";
    const Step steps[] = {
        {"lying above", [] {}, false},
        {"still there", [] {}, false},
        {"fell itself", [&] { car.transform().SetLocalPosition({0, -10, 0}); }, true},
        {"still below", [] {}, true},
        {"put back", [&] { car.transform().SetLocalPosition({0, 1, 0}); }, false},
        {"its parent sank", [&] { lot.transform().SetPosition({3, -20, 0}); }, true},
        {"its parent rose", [&] { lot.transform().SetPosition({3, 0, 0}); }, false},
        {"turned over its parent's edge", [&] {
             // Turning the parent 90 degrees about x swings the car's local (0, 0, 8) down to
             // world y = -8, under the -5 line, although its local y is 0.
             car.transform().SetLocalPosition({0, 0, 8});
             lot.transform().SetEulerAngles({90, 0, 0});
         }, true},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(watch.Below(car.transform()), step.below) << step.what;
    }
}

}  // namespace
}  // namespace wl
