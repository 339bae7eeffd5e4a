/*
 * Checks the per-world registry through which components find vehicles, machines and panel state.
 * Providers put themselves into a slot, and a slot must read empty again once its provider is
 * cleared or destroyed. Slots are chosen by enum value and by role, so the tests also make sure
 * that neither kind of key reaches another's slot.
 */
#include "core/GameServices.h"

#include "support/ServiceFakes.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

using test::StandIn;
using VehicleType = EventsManager::VehicleType;

class GameServicesTest : public test::WorldFixture {
protected:
    GameServices& services() { return GameServices::Of(world()); }
};

TEST_F(GameServicesTest, EachWorldHasItsOwnServicesAndTheyStartEmpty) {
    GameServices* first = &services();
    EXPECT_EQ(first, &GameServices::Of(world())) << "made once, then found";
    StandIn& forkLift = Spawn<StandIn>("ForkLift");
    services().Stacker(VehicleType::ForkLift).Set(forkLift, forkLift);
    services().panels.lastOption = 3;

    // The registry is looked up again after this call, because the earlier pointer and the fork
    // lift belong to the world being replaced.
    ResetWorld({});
    EXPECT_FALSE(services().Stacker(VehicleType::ForkLift)) << "nothing carries over to a new world";
    EXPECT_EQ(services().panels.lastOption, 0);
    EXPECT_FLOAT_EQ(services().panels.timer(PanelTimer::SmasherItem1), -1.0f);
}

TEST_F(GameServicesTest, ASlotReadsEmptyOnceItsProviderIsGoneOrClearsIt) {
    StandIn& first = Spawn<StandIn>("First");
    StandIn& second = Spawn<StandIn>("Second");
    ServiceSlot<StackingVehicle>& slot = services().Stacker(VehicleType::BigForkLift);
    slot.Set(first, first);
    EXPECT_EQ(slot.Get(), &first);

    slot.Set(second, second);
    // Clear names the provider that is leaving. The slot now holds the second one, so this call
    // must change nothing; otherwise a late teardown would empty a slot already taken over.
    slot.Clear(first);
    EXPECT_EQ(slot.Get(), &second) << "an older provider's clear leaves the newer one in place";

    world().Destroy(second.gameObject());
    // Destruction takes effect when a frame runs, so the slot is read only after one.
    RunFrames(1);
    EXPECT_EQ(slot.Get(), nullptr) << "a freed provider is never reached";
}

TEST_F(GameServicesTest, SlotsAreKeptApartByVehicleAndMachine) {
    StandIn& shredder = Spawn<StandIn>("Shredder");
    StandIn& smasher = Spawn<StandIn>("Smasher");
    services().Subject(VehicleType::ShredererTruck).Set(shredder, shredder);
    services().Subject(EventsManager::TriggerMachineType::Smasher).Set(smasher, smasher);
    EXPECT_EQ(services().Subject(VehicleType::ShredererTruck).Get(), &shredder);
    EXPECT_EQ(services().Subject(EventsManager::TriggerMachineType::Smasher).Get(), &smasher);
    EXPECT_FALSE(services().Subject(VehicleType::ForkLift));
    EXPECT_FALSE(services().Subject(EventsManager::TriggerMachineType::Destroyer));
    EXPECT_FALSE(services().Stacker(VehicleType::ShredererTruck)) << "a subject slot is not a stacker slot";
}

#ifndef NDEBUG
// The check exists only in builds without NDEBUG, hence the guard around this test. The value 9 is
// cast because no enumerator is used for it.
TEST_F(GameServicesTest, AnEnumOutsideTheBussRangeStopsADebugBuild) {
    EXPECT_DEATH(services().Subject(static_cast<VehicleType>(9)), "outside the bus's range");
}
#endif

}  // namespace
}  // namespace wl
