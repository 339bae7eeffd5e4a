/*
 * Checks the capacity bar's slides, icon, load text and capacity-full event. The fixture starts a
 * controller and a forklift, then builds a panel at kHiddenX and hands its parts to the bar.
 * Choosing a vehicle on the bus starts the slides, while the load is read from the forklift's
 * fields as frames run, so tests set those fields and then tick. The fixed waits of 0.5 s have to
 * stay longer than one slide, and the 0.1 s wait shorter.
 */
#include "ui/UICapacityBar.h"

#include "HudFixture.h"

#include "vehicles/TruckForkLift.h"

namespace wl::test {
namespace {

using VehicleType = EventsManager::VehicleType;

class UICapacityBarTest : public HudFixture {
protected:
    UICapacityBarTest() {
        Controller();
        forkLift = &Spawn<TruckForkLift>("ForkLift");
        RectTransform& panel = RectTransform::Create(world(), "Container");
        // The height of -200 lets a test see that a slide moves x and leaves y alone.
        panel.SetAnchoredPosition({UICapacityBar::kHiddenX, -200});
        Image& iconImage = NewImage("Icon");
        Label& label = NewLabel("Status");
        GameObject& barObject = NewBar();
        container = &panel;
        icon = &iconImage;
        status = &label;
        barShown = &barObject;
        capacityBar = &Spawn<UICapacityBar>("CapacityBar", [&](UICapacityBar& b) {
            b.iconForkLift = "ForkLiftIcon";
            b.iconBigForkLift = "BigForkLiftIcon";
            b.iconFuel = "FuelIcon";
            b.container = &panel;
            b.icon = &iconImage;
            b.statusText = &label;
            b.bar = &barObject;
        });
        RunFrames(1);
    }
    void Choose(VehicleType vehicle) { EventsManager::Instance->OnVehicleChooser(vehicle); }
    float X() const { return container->anchoredPosition().x; }
    // Writes the count straight into the forklift, then runs frames so that the bar picks it up.
    void Stack(int count) {
        forkLift->cantVehicles = count;
        RunFrames(2);
    }

    TruckForkLift* forkLift = nullptr;
    RectTransform* container = nullptr;
    Image* icon = nullptr;
    Label* status = nullptr;
    GameObject* barShown = nullptr;
    UICapacityBar* capacityBar = nullptr;
};

TEST_F(UICapacityBarTest, TakingTheForkLiftSlidesTheBarInWithItsIcon) {
    Choose(VehicleType::ForkLift);
    EXPECT_EQ(icon->sprite, "ForkLiftIcon");
    RunFor(UICapacityBar::kSlideSeconds / 2);
    EXPECT_GT(X(), UICapacityBar::kHiddenX);
    RunFor(UICapacityBar::kSlideSeconds / 2 + 0.05);
    EXPECT_FLOAT_EQ(X(), UICapacityBar::kShownX);
    EXPECT_FLOAT_EQ(container->anchoredPosition().y, -200.0f);
}

TEST_F(UICapacityBarTest, SwitchingVehiclesSlidesOutAndBackWithTheNewIcon) {
    Choose(VehicleType::ForkLift);
    // Lets the first slide finish, so the switch starts with the bar fully in.
    RunFor(0.5);
    Choose(VehicleType::BigForkLift);
    RunFor(UICapacityBar::kSlideSeconds / 2);
    EXPECT_EQ(icon->sprite, "ForkLiftIcon");  // the icon changes while the bar is out of sight
    // A switch is two slides, out and then in. Just over a frame past the first, the icon has
    // changed and the bar is still left of 0.
    RunFor(UICapacityBar::kSlideSeconds / 2 + 0.02);
    EXPECT_EQ(icon->sprite, "BigForkLiftIcon");
    EXPECT_LT(X(), 0.0f);
    RunFor(UICapacityBar::kSlideSeconds + 0.02);
    EXPECT_FLOAT_EQ(X(), UICapacityBar::kShownX);
}

TEST_F(UICapacityBarTest, LeavingAVehicleSlidesTheBarOutForGood) {
    Choose(VehicleType::ShredererTruck);
    RunFor(0.5);
    EXPECT_EQ(icon->sprite, "FuelIcon");
    Choose(VehicleType::Walk);
    RunFor(2.0);
    EXPECT_FLOAT_EQ(X(), UICapacityBar::kHiddenX);
}

// Walk arrives 0.1 s into the outward slide, so the inward one that would follow has to be
// dropped. The old icon at the end shows that the swap halfway through the switch never ran.
TEST_F(UICapacityBarTest, SteppingOffDuringASwitchKeepsTheBarOut) {
    Choose(VehicleType::ForkLift);
    RunFor(0.5);
    Choose(VehicleType::BigForkLift);
    RunFor(0.1);
    Choose(VehicleType::Walk);
    RunFor(2.0);
    EXPECT_FLOAT_EQ(X(), UICapacityBar::kHiddenX);
    EXPECT_EQ(icon->sprite, "ForkLiftIcon");
}

TEST_F(UICapacityBarTest, WalkingTwiceLeavesTheBarOffScreen) {
    // No vehicle was taken before this, so there is nothing to slide out and the panel has to stay
    // where the fixture put it.
    Choose(VehicleType::Walk);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(X(), UICapacityBar::kHiddenX);
}

TEST_F(UICapacityBarTest, ShowsTheForkLiftsLoad) {
    Choose(VehicleType::ForkLift);
    forkLift->maxVehicles = 5;
    Stack(3);
    EXPECT_EQ(status->text(), "3/5");
    EXPECT_FLOAT_EQ(capacityBar->percentage, 0.6f);
    EXPECT_FLOAT_EQ(barShown->transform().localScale().x, 0.6f);
}

TEST_F(UICapacityBarTest, RaisesCapacityFullOncePerFill) {
    Choose(VehicleType::ForkLift);
    forkLift->maxVehicles = 5;
    Stack(4);
    EXPECT_EQ(bus->capacityFull, 0);
    Stack(5);
    EXPECT_EQ(bus->capacityFull, 1);
    RunFor(1.0);
    EXPECT_EQ(bus->capacityFull, 1);
    // Dropping below the maximum arms the event again, so the next fill raises it a second time.
    // Staying at 5 of 5 for a second above did not.
    Stack(4);
    Stack(5);
    EXPECT_EQ(bus->capacityFull, 2);
}

// The stack is as full as in the test before, but no vehicle was chosen.
TEST_F(UICapacityBarTest, AFullStackOnFootRaisesNothing) {
    forkLift->maxVehicles = 5;
    Stack(5);
    EXPECT_EQ(bus->capacityFull, 0);
}

TEST(UICapacityBarText, PrintsTheLoadRoundedDownAndWholeNumbersWithoutDecimals) {
    struct Case {
        float current, max;
        const char* text;
    };
    // Only the load is rounded down; the maximum keeps its fraction, so 7.5 of 12.5 prints as
    // 7/12.5.
    for (const Case& c :
         {Case{3, 5, "3/5"}, Case{2.7f, 10, "2/10"}, Case{0, 75, "0/75"}, Case{7.5f, 12.5f, "7/12.5"}}) {
        EXPECT_EQ(UICapacityBar::LoadText(c.current, c.max), c.text);
    }
}

}  // namespace
}  // namespace wl::test
