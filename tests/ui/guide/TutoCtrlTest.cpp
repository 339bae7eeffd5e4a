/*
 * Takes TutoCtrl through its four hints with bus events and the controller's cash as input. The
 * controller is started at the wanted level before the tutorial is spawned, because the level
 * decides whether hints run. Each check compares status with the hint that is active.
 */
#include "ui/TutoCtrl.h"

#include "ui/hud/HudFixture.h"

namespace wl::test {
namespace {

using VehicleType = EventsManager::VehicleType;

class TutoCtrlTest : public HudFixture {
protected:
    TutoCtrl& Tutorial(int level, int cash = 0) {
        Controller(cash, 10, level);
        return Spawn<TutoCtrl>("Tutorial", [this](TutoCtrl& t) {
            for (Ref<GameObject>* hint : {&t.Tuto01, &t.Tuto02, &t.Tuto03, &t.Tuto04}) *hint = &NewBar();
        });
    }
    // Gives the number of the active hint, 0 for none and -1 for several, so matching one number
    // also proves the other three hidden.
    static int Shown(const TutoCtrl& t) {
        int shown = 0;
        int index = 0;
        for (const Ref<GameObject>& hint : {t.Tuto01, t.Tuto02, t.Tuto03, t.Tuto04}) {
            ++index;
            if (hint->activeSelf()) shown = shown == 0 ? index : -1;
        }
        return shown;
    }
    void Stack(int count, int truck) {
        for (int i = 0; i < count; ++i) EventsManager::Instance->OnAddVehicleToTruck(0, CarType::Car, truck);
    }
};

TEST_F(TutoCtrlTest, TheFirstLevelRunsItsFourHintsInOrder) {
    TutoCtrl& t = Tutorial(1);
    RunFrames(1);
    EXPECT_EQ(t.status, 1);
    EXPECT_EQ(Shown(t), 1);
    Stack(5, 0);
    EXPECT_EQ(t.status, 1) << "stacking before the forklift is taken counts nothing";
    EventsManager::Instance->OnVehicleChooser(VehicleType::ForkLift);
    EXPECT_EQ(Shown(t), 2);
    // Three picks and one more make four, which keeps the second hint; the fifth ends it. The five
    // stacked earlier are not carried over.
    Stack(3, 0);
    Stack(1, 2);  // a worker's pick counts too
    EXPECT_EQ(t.status, 2);
    Stack(1, 1);
    EXPECT_EQ(t.status, 3);
    EXPECT_EQ(Shown(t), 3);
    controller->cash = 4;
    RunFrames(3);
    EXPECT_EQ(Shown(t), 3) << "4 cash is not enough";
    controller->cash = 5;
    RunFrames(1);
    EXPECT_EQ(Shown(t), 4);
    // Checks 0.1 s before and 0.1 s after the limit, so the last hint can end neither early nor
    // late.
    RunFor(TutoCtrl::kLastHintSeconds - 0.1);
    EXPECT_EQ(Shown(t), 4);
    RunFor(0.2);
    EXPECT_EQ(t.status, 5);
    EXPECT_EQ(Shown(t), 0);
}

TEST_F(TutoCtrlTest, BeyondTheFirstLevelNoHintEverShows) {
    TutoCtrl& t = Tutorial(2, 100);
    RunFrames(1);
    EventsManager::Instance->OnVehicleChooser(VehicleType::ForkLift);
    Stack(10, 0);
    RunFor(1);
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(Shown(t), 0);
}

}  // namespace
}  // namespace wl::test
