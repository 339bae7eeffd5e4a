/*
 * Follows a vehicle through damage, loss and stacking while watching the lot's count. The damage
 * test calls the step methods directly and notes the call on which each stage arrives. The others
 * check who may lower the count: a fall does so once for a loose vehicle, riding on forks does
 * not, and a machine receiving the vehicle does.
 */
#include "bonus/BonusCarPicker.h"

#include "bonus/BonusFixture.h"
#include "bonus/BonusMachineSmasher.h"
#include "bonus/BonusPlayerController.h"
#include "bonus/BonusTruckForkLift.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

#include <array>

namespace wl {
namespace {

class BonusCarPickerTest : public test::BonusFixture {
protected:
    // The flag and scale are set in the setup callback, and the frame that follows lets the
    // vehicle count itself in before the test goes on.
    BonusCarPicker& Car(bool lot, glm::vec3 scale = glm::vec3(1.0f)) {
        BonusCarPicker& car = Spawn<BonusCarPicker>("Car", [&](BonusCarPicker& c) {
            c.isWrecklot = lot;
            c.transform().SetLocalScale(scale);
        });
        RunFrames(1);
        return car;
    }
};

// The call on which each damage stage is reached, stepping by `time` = 0.1 every call.
struct StageCase {
    const char* machine;
    glm::vec3 startScale;
    bool (BonusCarPicker::*step)(float);
    // Entry n - 1 is the call, counted from 1, on which carStatusNumber becomes n.
    std::array<int, 3> stageCalls;
};

TEST_F(BonusCarPickerTest, DamageStagesComeOnTheCallsOfEachMachine) {
    const StageCase cases[] = {
        {"press", glm::vec3(0.4875f), &BonusCarPicker::Smashing, {3, 10, 22}},
        {"blades", glm::vec3(1.0f), &BonusCarPicker::Destroying, {3, 7, 14}},
    };
    for (const StageCase& c : cases) {
        BonusCarPicker& car = Car(false, c.startScale);
        std::array<int, 3> reached{0, 0, 0};
        bool finished = false;
        // 40 calls leave room beyond the latest expected finish, call 22, and end the loop for a
        // vehicle that never finishes.
        for (int call = 1; call <= 40 && !finished; ++call) {
            const int before = car.carStatusNumber;
            finished = (car.*c.step)(0.1f);
            if (car.carStatusNumber != before) reached[static_cast<size_t>(car.carStatusNumber - 1)] = call;
            EXPECT_EQ(finished, car.carStatusNumber == 3) << c.machine << ": only the last stage finishes the vehicle";
        }
        EXPECT_EQ(reached, c.stageCalls) << c.machine;
        EXPECT_TRUE(car.isDestroying) << c.machine;
    }
}

TEST_F(BonusCarPickerTest, LotVehiclesCountThemselvesInAndOneLostBelowTheWorldLeavesTheCount) {
    BonusCarPicker& lost = Car(true);
    Car(true);
    Car(false);  // a model holder never counts
    EXPECT_EQ(lot->cantVehicles, 2);
    lost.transform().SetPosition({0, BonusCarPicker::kLostHeight - 1.0f, 0});
    RunFrames(1);
    EXPECT_EQ(lot->cantVehicles, 1);
    // The vehicle is still below the limit in these frames, so a repeated deduction would show.
    RunFor(0.2);
    EXPECT_EQ(lot->cantVehicles, 1) << "taken off once";

    // One already on a worker's forks that tumbles off the yard stays counted by the forks.
    BonusCarPicker& taken = Car(true);
    taken.isStacked = true;
    taken.StackWorkerVehicle(1);
    taken.transform().SetPosition({0, BonusCarPicker::kLostHeight - 1.0f, 0});
    RunFor(0.5);
    // One vehicle was left from before and this one made two; its fall takes nothing off.
    EXPECT_EQ(lot->cantVehicles, 2);
}

TEST_F(BonusCarPickerTest, StackedVehicleKeepsCountingUntilAMachineReceivesIt) {
    BonusPlayerController& player = Spawn<BonusPlayerController>("Player");
    BonusTruckForkLift& forkLift = Spawn<BonusTruckForkLift>("ForkLift");
    BonusMachineSmasher& smasher = Spawn<BonusMachineSmasher>("Smasher");
    RunFrames(1);
    EventsManager::Instance->OnVehicleChooser(EventsManager::VehicleType::ForkLift);
    BonusCarPicker& car = Car(true);
    GameObject& fork = world().CreateObject("Fork");
    fork.tag = "Stacker";
    Collision contact;
    // The contact is built by hand and passed to OnCollisionEnter, so no physics step has to bring
    // fork and vehicle together.
    contact.collider = &fork.AddComponent<Collider>();
    car.OnCollisionEnter(contact);
    RunFor(0.5);
    EXPECT_EQ(forkLift.cantVehicles, 1);
    EXPECT_EQ(lot->cantVehicles, 1) << "riding on the forks still counts";
    // The pickup left the lot at 1; this call on the machine takes it to 0.
    smasher.IncCantVehicles();
    EXPECT_EQ(lot->cantVehicles, 0);
    (void)player;
}

}  // namespace
}  // namespace wl
