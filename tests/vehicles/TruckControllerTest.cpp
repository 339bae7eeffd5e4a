/*
 * Hands a truck colliders and lever commands directly, then checks the loads it shows and the
 * height of its lever over time. The loads start hidden and appear in list order, one for each car
 * that touches the truck, until the list is used up.
 */
#include "vehicles/TruckController.h"

#include "platform/physics/Collider.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace wl {
namespace {

class TruckControllerTest : public test::WorldFixture {
protected:
    TruckControllerTest() {
        // The lever and both loads are attached in the spawn callback, so they are in place before
        // the first frame.
        truck = &Spawn<TruckController>("Truck", [this](TruckController& t) {
            t.palanca = &world().CreateObject("Lever", &t.transform());
            for (int i = 0; i < 2; ++i) {
                GameObject& load = world().CreateObject("Load" + std::to_string(i), &t.transform());
                load.SetActive(false);
                t.listVehicles.emplace_back(load);
            }
        });
        RunFrames(1);
    }
    /// Something touching the truck's trigger volume.
    void Touch(const std::string& tag) {
        GameObject& other = world().CreateObject(tag + "Object");
        other.tag = tag;
        truck->OnTriggerEnter(other.AddComponent<Collider>());
        // A Ref reads as false once its object is destroyed, which lets a test ask about it later;
        // a plain pointer would dangle.
        touched.emplace_back(other);
    }

    TruckController* truck = nullptr;
    std::vector<Ref<GameObject>> touched;
};

TEST_F(TruckControllerTest, EachJunkVehicleThatDrivesInIsSwallowedAndShownAsTheNextLoad) {
    Touch("Car");
    EXPECT_TRUE(truck->listVehicles[0]->activeSelf());
    EXPECT_FALSE(truck->listVehicles[1]->activeSelf());
    EXPECT_TRUE(Logged("car"));
    Touch("Untagged");
    Touch("Car");
    Touch("Car");  // beyond the load: still swallowed, nothing more to show
    RunFrames(1);
    EXPECT_TRUE(truck->listVehicles[1]->activeSelf());
    EXPECT_FALSE(touched[0]) << "the car is destroyed";
    EXPECT_TRUE(touched[1]) << "only cars are taken";
    EXPECT_FALSE(touched[3]);
}

TEST_F(TruckControllerTest, TheLeverRisesAndFallsAfterItsDelays) {
    Transform& lever = truck->palanca->transform();
    truck->OnPalancaUp();
    RunFor(0.2);
    // Still inside the delay; 1.1 s after the command the lever has to be up.
    EXPECT_EQ(lever.localPosition().y, 0.0f);
    RunFor(0.9);
    EXPECT_FLOAT_EQ(lever.localPosition().y, 1.45f);
    truck->OnPalancaDown();
    RunFor(0.45);
    EXPECT_FLOAT_EQ(lever.localPosition().y, 1.45f);
    RunFor(0.9);
    // Lowered, the lever rests at 0.31, not at the 0 it was created with.
    EXPECT_FLOAT_EQ(lever.localPosition().y, 0.31f);
}

}  // namespace
}  // namespace wl
