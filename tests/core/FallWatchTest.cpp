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
    FallWatch watch;
    struct Step {
        const char* what;
        std::function<void()> change;
        float height;
        bool below;
    };
    const Step steps[] = {
        {"lying above", [] {}, -5.0f, false},
        {"still there", [] {}, -5.0f, false},
        {"fell itself", [&] { car.transform().SetLocalPosition({0, -10, 0}); }, -5.0f, true},
        {"still below", [] {}, -5.0f, true},
        {"put back", [&] { car.transform().SetLocalPosition({0, 1, 0}); }, -5.0f, false},
        {"asked about a higher line", [] {}, 2.0f, true},
        {"the lower line again", [] {}, -5.0f, false},
        {"its parent sank", [&] { lot.transform().SetPosition({3, -20, 0}); }, -5.0f, true},
        {"its parent rose", [&] { lot.transform().SetPosition({3, 0, 0}); }, -5.0f, false},
        {"turned over its parent's edge", [&] {
             car.transform().SetLocalPosition({0, 0, 8});
             lot.transform().SetEulerAngles({90, 0, 0});
         }, -5.0f, true},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(watch.Below(car.transform(), step.height), step.below) << step.what;
    }
}

}  // namespace
}  // namespace wl
