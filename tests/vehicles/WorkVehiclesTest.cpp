// The work vehicles beyond the forklift and the pads that hand them out: the pads' availability,
// the popups' texts and unload check, the big forklift's unloading and cameras, the super
// forklift's camera, the shredder truck's fuel, refill popup and grinder contact.

#include "content/ui/ChooserTemplates.h"
#include "core/GameController.h"
#include "core/Res.h"
#include "junk/CarPicker.h"
#include "junk/MachineIman.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Label.h"
#include "support/ServiceFakes.h"
#include "support/WorldFixture.h"
#include "ui/TriggerBigForkLiftUpgrades.h"
#include "vehicles/FakeForkliftChooser.h"
#include "vehicles/PlayerRig.h"
#include "vehicles/ShredererCtrl.h"
#include "vehicles/TruckBigForkLift.h"
#include "vehicles/TruckForkLift.h"
#include "vehicles/TruckShredererCtrl.h"
#include "vehicles/TruckSuperForklift.h"
#include "vehicles/UIChooserBigForkLift.h"
#include "vehicles/UIChooserShrederer.h"
#include "vehicles/UIRefuelRV.h"
#include "vehicles/VehicleChooser.h"

#include <gmock/gmock.h>

#include <string>

namespace wl {
namespace {

using ::testing::HasSubstr;
using V = EventsManager::VehicleType;
using Machine = EventsManager::TriggerMachineType;

class WorkVehiclesTest : public test::WorldFixture {
protected:
    WorkVehiclesTest() {
        world().EmplaceModule<Physics>();
        // Comes before Res is spawned below, because Res picks templates up in its Awake.
        RegisterChooserTemplates(world());
        hub = &Spawn<EventsManager>("EventsManager");
        adverts = &Spawn<test::AdvertStandIn>("Adverts");
        cameras = &Spawn<test::CameraLog>("Cameras");
        Spawn<Res>("Res");
        rig = test::PlayerRig::Build(world());
    }

    GameController& Controller(int level = 1) {
        // Stored before the spawn so that the controller starts on this level. The huge
        // waitForLoading keeps its end-of-level watch from firing while a test runs the clock.
        world().preferences().SetInt("level", level);
        GameController& controller =
            Spawn<GameController>("GameController", [](GameController& c) { c.waitForLoading = 1e9f; });
        RunFrames(1);
        return controller;
    }

    /// A container of `slots` inactive display-car slots on the player.
    GameObject& Container(int slots) {
        World::BuildScope build(world());
        GameObject& container = world().CreateObject("Stack", &rig.player->transform());
        for (int i = 0; i < slots; ++i) {
            GameObject& slot = world().CreateObject("Slot" + std::to_string(i), &container.transform());
            slot.AddComponent<CarPicker>();
            slot.SetActive(false);
        }
        return container;
    }

    // Expects the popup component on the template's root object. The one frame lets the popup
    // start and fill in its text and button, so whatever it judges by, such as a truck's load or
    // fuel, has to be set before this call.
    template <typename Popup>
    Popup& OpenPopup(const char* path) {
        GameObject* root = world().Instantiate(path);
        EXPECT_NE(root, nullptr);
        RunFrames(1);
        return *root->GetComponent<Popup>();
    }

    // Reports the vehicles over the bus, as pickups would be, rather than writing a truck's count.
    // The first argument cycles through 0 to 7, so Stack(10) sends 0 to 7 and then 0 and 1.
    void Stack(int count) {
        for (int i = 0; i < count; ++i) hub->OnAddVehicleToTruck(i % 8, CarType::Van, 0);
    }

    // These pointers and the rig refer to objects of the current world. After ResetWorld a test
    // has to spawn again whatever it goes on using, as the fuel text test does with hub and rig.
    EventsManager* hub = nullptr;
    test::AdvertStandIn* adverts = nullptr;
    test::CameraLog* cameras = nullptr;
    test::PlayerRig rig;
};

// One frame at 60 per second plus a small rounding margin, about 0.0168 s. Time moves in whole
// frames, so something due at 0.65 s may be seen up to a frame later.
constexpr double kSlack = 1.0 / 60.0 + 1e-4;

// ---- pads and popups ------------------------------------------------------------------------

TEST_F(WorkVehiclesTest, TheBigForkLiftPadShowsItsTruckWithinHalfASecondOfForkLiftCapacityLevelTen) {
    Controller();
    test::StandIn& forkLift = Spawn<test::StandIn>("ForkLift");
    GameServices::Of(world()).Subject(V::ForkLift).Set(forkLift, forkLift);
    Spawn<TruckBigForkLift>("BigForkLift", [&](TruckBigForkLift& t) { t.stackContainer = &Container(50); });
    GameObject& on = world().CreateObject("On");
    GameObject& off = world().CreateObject("Off");
    Spawn<VehicleChooser>("Pad", [&](VehicleChooser& pad) {
        pad.vehicleType = V::BigForkLift;
        pad.truckOn = &on;
        pad.truckOff = &off;
    });
    RunFrames(2);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    // No event goes with this change, so the pad can only notice it by looking again, which it
    // does within half a second.
    forkLift.level = 10;
    RunFor(0.5 + kSlack);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    // Driving it empties its pad; choosing another vehicle parks it there again.
    hub->OnVehicleChooser(V::BigForkLift);
    // Both looks are off while the truck is driven: it is neither parked here nor locked. These
    // checks follow the event with no frame between, so the pad must react at once and not at its
    // next look.
    EXPECT_FALSE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    hub->OnVehicleChooser(V::ForkLift);
    EXPECT_TRUE(on.activeSelf());
}

TEST_F(WorkVehiclesTest, SteppingOnAPadAsksForItsPopupAndTheUpgradeCamera) {
    std::vector<V> entered;
    struct Watch : Component {
        std::vector<V>* entered = nullptr;
        void Start() override { EventsManager::Instance->ActionTriggerVehicleEnters.Subscribe(this, &Watch::On); }
        void OnDestroy() override { EventsManager::Instance->ActionTriggerVehicleEnters.Unsubscribe(this, &Watch::On); }
        void On(V vehicle) { entered->push_back(vehicle); }
    };
    // The pointer is set in the callback, and the frame run below lets Start subscribe before the
    // first contact. Without that frame the list would stay empty for the player too.
    Spawn<Watch>("Watch", [&](Watch& w) { w.entered = &entered; });
    VehicleChooser& pad = Spawn<VehicleChooser>("Pad", [](VehicleChooser& p) { p.vehicleType = V::ShredererTruck; });
    RunFrames(1);
    GameObject& car = world().CreateObject("Car");
    car.tag = "Car";
    // The contact is handed to the pad directly, so no physics step is needed and the test decides
    // the exact order of contacts.
    pad.OnTriggerEnter(car.AddComponent<Collider>(ColliderDef{}));
    EXPECT_TRUE(entered.empty()) << "only the player opens a popup";
    pad.OnTriggerEnter(*rig.player->GetComponent<Collider>());
    EXPECT_THAT(entered, ::testing::ElementsAre(V::ShredererTruck));
    EXPECT_EQ(cameras->last(), "upgrade");
}

TEST_F(WorkVehiclesTest, CrossingFromOnePadOntoTheNextLeavesTheSecondPadsPopupOpen) {
    // Side by side pads: the player is on the forklift's pad before leaving the shredder's, and
    // that exit closes every popup; the pad still under the player opens its own again.
    world().preferences().SetInt("level", 6);
    // Spawned here rather than through Controller, because the popup templates have to be named on
    // the controller as well.
    Spawn<GameController>("GameController", [](GameController& c) {
        c.waitForLoading = 1e9f;
        c.UIChooserForkLift = kChooserForkLiftTemplate;
        c.UIChooserShrederer = kChooserShredererTemplate;
    });
    VehicleChooser& shredder = Spawn<VehicleChooser>("ShredderPad", [](VehicleChooser& p) { p.vehicleType = V::ShredererTruck; });
    VehicleChooser& forkLift = Spawn<VehicleChooser>("ForkLiftPad", [](VehicleChooser& p) { p.vehicleType = V::ForkLift; });
    RunFrames(1);
    Collider& player = *rig.player->GetComponent<Collider>();
    shredder.OnTriggerEnter(player);
    RunFrames(1);
    // The player enters the second pad before leaving the first. With the order reversed, the exit
    // would have no second popup to close and the reopening would go untested.
    forkLift.OnTriggerEnter(player);
    RunFrames(1);
    shredder.OnTriggerExit(player);
    // Leaves about a second for the closed popups to go away and for the forklift's pad to open
    // its own again.
    RunFrames(60);
    std::vector<V> open;
    // Collects each popup still in the world by its vehicle, so a leftover shredder popup or a
    // second forklift one would fail the exact match below.
    for (const UIChooserBase* popup : world().FindObjectsOfType<UIChooserBase>()) open.push_back(popup->vehicle());
    EXPECT_THAT(open, ::testing::ElementsAre(V::ForkLift));
    EXPECT_EQ(cameras->last(), "upgrade");
    forkLift.OnTriggerExit(player);
    RunFrames(60);
    EXPECT_EQ(world().FindObjectOfType<UIChooserBase>(), nullptr) << "off every pad, no popup";
}

TEST_F(WorkVehiclesTest, ThreeVehiclesOnTheForkLiftBlockTheChangeToTheBigForkLift) {
    GameController& controller = Controller();
    // Marks the big forklift as available, so that the load on the forklift is what blocks the
    // change.
    controller.isTruckBigForkLiftOn = 1;
    TruckForkLift& forkLift = Spawn<TruckForkLift>("ForkLift");
    Spawn<TruckBigForkLift>("BigForkLift", [&](TruckBigForkLift& t) { t.stackContainer = &Container(50); });
    RunFrames(1);
    // Set before the popup opens, as the popup's text and button are checked without any further
    // frame after that.
    forkLift.cantVehicles = 3;
    UIChooserBigForkLift& popup = OpenPopup<UIChooserBigForkLift>(kChooserBigForkLiftTemplate);
    EXPECT_EQ(popup.description->text(), UIChooserBase::kBlocked);
    EXPECT_FALSE(popup.btUseIt->activeSelf());
    // Tapped although the button is hidden: the handler has to make the unload check itself, and
    // the player stays on foot.
    popup.TapUseIt();
    EXPECT_EQ(rig.player->currentVehicle, V::Walk);
}

TEST_F(WorkVehiclesTest, TheShredderPadSaysOutOfFuelBeforeItsDayFiveLock) {
    struct Case {
        int level;
        bool dry;
        const char* text;
        bool usable;
    };
    // In the first row both reasons hold, an empty tank and a level below 5, and the fuel text
    // wins. The second row leaves only the lock, and the third has neither, so the truck can be
    // used.
    const Case cases[] = {
        {1, true, "Currently OUT OF FUEL", false},
        {1, false, "Unlocks at DAY 5", false},
        {5, false, "($10 per vehicle)", true},
    };
    for (const Case& c : cases) {
        // Each row starts from an empty world, so the templates, the bus and the player are set up
        // again, in the constructor's order. Otherwise the previous row's truck and popup would
        // still be there.
        ResetWorld({});
        RegisterChooserTemplates(world());
        hub = &Spawn<EventsManager>("EventsManager");
        rig = test::PlayerRig::Build(world());
        Controller(c.level);
        TruckShredererCtrl& truck = Spawn<TruckShredererCtrl>("Shredder");
        RunFrames(1);
        // Set after the truck's first frame, so its own start cannot overwrite the value, and
        // before the popup reads it.
        truck.isOutOfFuel = c.dry;
        UIChooserShrederer& popup = OpenPopup<UIChooserShrederer>(kChooserShredererTemplate);
        EXPECT_THAT(popup.description->text(), HasSubstr(c.text)) << c.level;
        EXPECT_EQ(popup.btUseIt->activeSelf(), c.usable) << c.level;
    }
}

TEST_F(WorkVehiclesTest, TheBigForkLiftsUpgradesPadOpensTheCanvasOnTheForkLiftTab) {
    GameServices::Of(world()).panels.lastOption = 2;
    TriggerBigForkLiftUpgrades& pad = Spawn<TriggerBigForkLiftUpgrades>("Pad");
    // The chosen tab is kept in the panels' shared memory, so the pad can set it before any canvas
    // exists.
    pad.OnTriggerEnter(*rig.player->GetComponent<Collider>());
    EXPECT_EQ(GameServices::Of(world()).panels.lastOption, TriggerBigForkLiftUpgrades::kForkLiftTab);
}

// ---- the big forklift and the super forklift ------------------------------------------------

TEST_F(WorkVehiclesTest, TheBigForkLiftUnloadsAfterFourTenthsThenEveryQuarterSecondAndItsCameraFollowsTheStack) {
    TruckBigForkLift& truck =
        Spawn<TruckBigForkLift>("BigForkLift", [&](TruckBigForkLift& t) { t.stackContainer = &Container(50); });
    MachineIman& magnet = Spawn<MachineIman>("MachineIman");
    RunFrames(1);
    // With the magnet switched off, its count only goes up, and each rise marks one arrival.
    magnet.SetEnabled(false);  // it only counts what it receives here
    magnet._isUnlocked = 1;
    hub->OnVehicleChooser(V::BigForkLift);
    EXPECT_EQ(truck.maxVehicles, 10);
    Stack(10);
    EXPECT_TRUE(truck.GetIsFull());
    EXPECT_EQ(cameras->last(), "vehicle");
    // Raised by hand from 10 to make room for an eleventh vehicle, the first count at which this
    // truck asks for the far camera.
    truck.maxVehicles = 20;
    Stack(1);
    EXPECT_EQ(cameras->last(), "far") << "11 vehicles";

    // Forgets the switches made while loading, so that the indexes below count from the start of
    // the unloading.
    cameras->switches.clear();
    hub->OnTriggerMachinesEnters(Machine::Iman);
    const double entry = world().time().time();
    std::vector<double> arrivals;
    int seen = magnet.cantVehicles;
    // The last of the 11 vehicles is due at 0.4 + 0.25 * 10 = 2.9 s. The 5 s limit only ends the
    // loop when unloading stalls, and the count check after it then reports the failure.
    while (static_cast<int>(arrivals.size()) < 11 && world().time().time() - entry < 5) {
        RunFrames(1);
        // Notes one time for each vehicle, even if two arrive within the same frame.
        for (; seen < magnet.cantVehicles; ++seen) arrivals.push_back(world().time().time() - entry);
    }
    ASSERT_EQ(arrivals.size(), 11u);
    for (size_t i = 0; i < arrivals.size(); ++i)
        EXPECT_NEAR(arrivals[i], 0.4 + 0.25 * static_cast<double>(i), kSlack) << i;
    // Longer than a slot's 0.3 s shrink, so the last vehicle's camera choice is made before the
    // switches are counted.
    RunFor(0.4);
    // A slot's shrink (0.3 s) ends after the next one has gone (0.25 s): the camera is chosen
    // for 9 vehicles first, then 8, ... down to 0.
    ASSERT_EQ(cameras->switches.size(), 11u);
    // Switch i is made with 9 - i vehicles left. The eleventh finds 0 left again, because no
    // further vehicle leaves during the last shrink.
    EXPECT_EQ(cameras->switches[0], "vehicle");  // 9 left
    EXPECT_EQ(cameras->switches[3], "vehicle");  // 6 left
    // The limit lies between 6 and 5: from 5 vehicles down the big forklift goes back to the
    // player's camera.
    EXPECT_EQ(cameras->switches[4], "player");   // 5 left
    EXPECT_EQ(cameras->last(), "player");
}

TEST_F(WorkVehiclesTest, StoredBigForkLiftLevelsOutsideTheTableAreHeldInside) {
    // Both values are stored before the truck is spawned, because it reads them as it starts: 14
    // is held at the top level 10, and -3 at 0.
    world().preferences().SetInt("bigforkLiftCapacity", 14);
    world().preferences().SetInt("bigforkLiftSpeed", -3);
    TruckBigForkLift& truck =
        Spawn<TruckBigForkLift>("BigForkLift", [&](TruckBigForkLift& t) { t.stackContainer = &Container(50); });
    RunFrames(1);
    EXPECT_EQ(truck.levelCapacity, 10);
    EXPECT_EQ(truck.maxVehicles, 50);
    EXPECT_EQ(truck.levelSpeed, 0);
    // At the top level there is no next step to sell, which the truck reports as a price of -1 and
    // a fixed text.
    EXPECT_EQ(truck.GetPriceCapacity(), -1);
    EXPECT_EQ(truck.GetTextCapacityUpgrade(), "Full capacity");
    // The corrected level is also written back, so later readers of the preference do not meet 14
    // again.
    EXPECT_EQ(world().preferences().GetInt("bigforkLiftCapacity", 0), 10);
}

TEST_F(WorkVehiclesTest, TheSuperForkLiftShowsTheFarCameraFromItsFirstVehicle) {
    // Has 75 slots, so the 1 and the 74 vehicles stacked below fill the truck exactly.
    TruckSuperForklift& truck = Spawn<TruckSuperForklift>(
        "SuperForkLift", [&](TruckSuperForklift& t) { t.stackContainerLvl3 = &Container(75); });
    RunFrames(1);
    hub->OnVehicleChooser(V::SuperForkLift);
    Stack(1);
    EXPECT_EQ(cameras->last(), "far");
    Stack(74);
    EXPECT_TRUE(truck.GetIsFull());
}

// ---- the shredder truck ---------------------------------------------------------------------

TEST_F(WorkVehiclesTest, TheShredderRunsDryTwoPlusThirtySecondsAfterItWasFirstDrivenAndOffersARefill) {
    world().templates().Register("UI/UIPopupOutOfFuel", [](GameObject& root) { root.AddComponent<UIRefuelRV>(); });
    // Res already woke in the fixture's constructor, before this template was registered, so it
    // has to look again.
    Res::Instance->Awake();  // picks the popup's template up
    Controller(5);
    TruckShredererCtrl& truck = Spawn<TruckShredererCtrl>("Shredder");
    RunFrames(1);
    hub->OnVehicleChooser(V::ShredererTruck);
    // Fuel starts to drain 2 s after the truck is first driven, and the tank lasts 30 s. It runs
    // dry at 32 s, between the checks at 31.9 s and 32.1 s.
    RunFor(31.9);
    EXPECT_FALSE(truck.isOutOfFuel);
    EXPECT_EQ(rig.player->currentVehicle, V::ShredererTruck);
    RunFor(0.2);
    EXPECT_TRUE(truck.isOutOfFuel);
    // Running dry also puts the player back on foot, and the refill further down returns them to
    // the truck.
    EXPECT_EQ(rig.player->currentVehicle, V::Walk);
    UIRefuelRV* popup = world().FindObjectOfType<UIRefuelRV>();
    ASSERT_NE(popup, nullptr);
    popup->TapWatchVideo();
    EXPECT_THAT(adverts->shown, ::testing::ElementsAre("Refuel"));
    // Plays the advert's end by hand: true means the reward was earned. The refill comes with this
    // event and not with the tap, which only asks for the video.
    hub->OnRewardedEnded(true);
    EXPECT_FALSE(truck.isOutOfFuel);
    EXPECT_FLOAT_EQ(truck.fuelCurrent, 30.0f);
    EXPECT_EQ(rig.player->currentVehicle, V::ShredererTruck);
}

TEST_F(WorkVehiclesTest, TheShredderPausesItsDrainOnFootAndAPurchaseRefillsItsTank) {
    Controller(5);
    TruckShredererCtrl& truck = Spawn<TruckShredererCtrl>("Shredder");
    RunFrames(1);
    hub->OnVehicleChooser(V::ShredererTruck);
    // The first 2 s cost no fuel, so 12 s of driving use 10 of the 30 and leave about 20.
    RunFor(12);
    hub->OnVehicleChooser(V::Walk);
    const float left = truck.fuelCurrent;
    EXPECT_NEAR(left, 20.0f, 0.1f);
    // On foot the level must stay exactly the same, hence the comparison with the noted value
    // rather than with 20.
    RunFor(5);
    EXPECT_FLOAT_EQ(truck.fuelCurrent, left);
    // Buying an earnings step fills the tank as a side effect, from about 20 back to 30.
    truck.UpgradeEarnings(true);
    EXPECT_FLOAT_EQ(truck.fuelCurrent, 30.0f);
    EXPECT_EQ(truck.GetEarnings(), 12);
}

TEST_F(WorkVehiclesTest, TwoGrinderContactsKeepTheSlowDownUntilBothHaveEnded) {
    // Built before the grinder starts, so that the grinder has a joystick to slow down.
    Joystick& joystick = test::BuildJoystick(world());
    ShredererCtrl& grinder = Spawn<ShredererCtrl>("Grind");
    RunFrames(1);
    GameObject& first = world().CreateObject("CarA");
    GameObject& second = world().CreateObject("CarB");
    first.tag = second.tag = "Car";
    Collision a{.collider = &first.AddComponent<Collider>(ColliderDef{})};
    Collision b{.collider = &second.AddComponent<Collider>(ColliderDef{})};
    // Two contacts overlap, so the grinder has to keep track of how many are open. A plain on and
    // off flag would release the joystick at the first exit, while the second car still touches.
    grinder.OnCollisionEnter(a);
    grinder.OnCollisionEnter(b);
    EXPECT_TRUE(joystick.slowDown);
    grinder.OnCollisionExit(a);
    EXPECT_TRUE(joystick.slowDown) << "one vehicle still grinds";
    grinder.OnCollisionExit(b);
    EXPECT_FALSE(joystick.slowDown);
    EXPECT_FALSE(grinder._isSparking);
}

// ---- the bonus run's forklift pad ------------------------------------------------------------

TEST_F(WorkVehiclesTest, TheBonusForkLiftPadSetsUpThePresetsForkLiftOnceAndStepsOnWithSpace) {
    struct Truck : Component, BonusForkLift {
        std::vector<std::pair<int, int>> upgrades;
        void Upgrade(int capacity, int speed) override { upgrades.emplace_back(capacity, speed); }
        // Registers itself as the bonus forklift in Awake, so the service is filled before any
        // contact with the pad.
        void Awake() override { GameServices::Of(world()).bonusForkLift.Set(*this, *this); }
    };
    Input& input = world().EmplaceModule<Input>();
    Truck& truck = Spawn<Truck>("BonusForkLift");
    int powerUpsEnded = 0;
    struct Watch : Component {
        int* ended = nullptr;
        void Start() override { EventsManager::Instance->ActionPowerUpEnded.Subscribe(this, &Watch::On); }
        void OnDestroy() override { EventsManager::Instance->ActionPowerUpEnded.Unsubscribe(this, &Watch::On); }
        void On(EventsManager::PowerUpType) { ++*ended; }
    };
    Spawn<Watch>("Watch", [&](Watch& w) { w.ended = &powerUpsEnded; });
    Label& text = RectTransform::Create(world(), "Text").gameObject().AddComponent<Label>();
    FakeForkliftChooser* pad = nullptr;
    {
        World::BuildScope build(world());
        GameObject& root = world().CreateObject("FakePad");
        // Six looks, so that index 5, used by the pad's second step, exists. The pad finds them
        // among its children, and their order gives the index in listForklift.
        for (int i = 0; i < 6; ++i) world().CreateObject("Look" + std::to_string(i), &root.transform());
        pad = &root.AddComponent<FakeForkliftChooser>();
        pad->textRide = &text;
        // Entry i of both lists makes up step i: capacity level 0 with speed level 1 first, then 5
        // with 3. The capacity level also picks the look that is shown.
        pad->levels = {0, 5};
        pad->levelsSpeed = {1, 3};
    }
    RunFrames(1);
    EXPECT_EQ(text.text(), "RIDE!");
    EXPECT_TRUE(pad->listForklift[0]->activeSelf());

    ScriptedInput keys(input);
    keys.PressKey(Key::Space);
    // Gives the key press a few frames to reach the pad. One press moves it on by one step, from
    // look 0 to look 5.
    RunFrames(3);
    EXPECT_EQ(text.text(), "UPGRADE");
    EXPECT_FALSE(pad->listForklift[0]->activeSelf());
    EXPECT_TRUE(pad->listForklift[5]->activeSelf());

    Collider& player = *rig.player->GetComponent<Collider>();
    pad->OnTriggerEnter(player);
    pad->OnTriggerEnter(player);  // not ready again until the next step
    // One entry in all: stepping on with the key sends nothing to the truck, the first contact
    // sends the current step's pair, and the second contact is ignored.
    EXPECT_THAT(truck.upgrades, ::testing::ElementsAre(std::pair{5, 3}));
    EXPECT_EQ(rig.player->currentVehicle, V::ForkLift);
    EXPECT_EQ(text.text(), "LET'S GO!");
    EXPECT_FALSE(pad->listForklift[5]->activeSelf());
    // The ignored contact must not end the power-up a second time either, so the count stays at
    // one.
    EXPECT_EQ(powerUpsEnded, 1);
}

}  // namespace
}  // namespace wl
