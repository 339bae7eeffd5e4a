/*
 * Drives a pay-to-unlock spot, a cash pile, a vehicle seat and a key-controlled show/hide switch.
 * The tests call OnTriggerEnter and OnTriggerExit themselves with one shared player collider and
 * let frames pass in between, so results depend on simulated time. Outcomes are read from the
 * cash, the preferences, an event listener and the objects' active state.
 */
#include "services/VideoCashController.h"
#include "services/VideoDirector.h"
#include "services/VideoUnlocker.h"
#include "vehicles/VideoFakeTakeVehicle.h"

#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/hud/HudFixture.h"

namespace wl::test {
namespace {

class ChoiceLog : public Component {
public:
    int forkLift = 0;
    void On(EventsManager::VehicleType vehicle) { forkLift += vehicle == EventsManager::VehicleType::ForkLift ? 1 : 0; }
};

class StagingToolsTest : public HudFixture {
protected:
    StagingToolsTest() {
        GameObject& player = world().CreateObject("Player");
        player.tag = "MainCharacter";
        playerCollider = &player.AddComponent<Collider>(ColliderDef{.size = {1, 2, 1}});
    }
    VideoUnlocker& Unlocker() {
        // The fields are filled before the first frame runs. The item's scale of 2 lets the test
        // tell that it grows back to its own size and not to 1.
        return Spawn<VideoUnlocker>("Unlocker", [this](VideoUnlocker& u) {
            u.bgWhite = &NewBar();
            u.bgGreen = &NewImage("Green").gameObject();
            u.textCost = &NewLabel("Cost");
            u.particle = &NewBar();
            u.itemToUnlock = &NewBar();
            u.itemToUnlock->transform().SetLocalScale(glm::vec3(2));
        });
    }
    Collider* playerCollider = nullptr;
};

TEST_F(StagingToolsTest, TheUnlockerTakesExactlyOneHundredCashOverTwoSecondsAtSixtyFrames) {
    GameController& c = Controller(500);
    VideoUnlocker& unlocker = Unlocker();
    RunFrames(1);
    EXPECT_FALSE(unlocker.itemToUnlock->activeSelf());
    unlocker.OnTriggerEnter(*playerCollider);
    int frames = 0;
    // 100 cash in 2 s is 50 a second, about 0.83 a frame, so fractions must add up until a whole
    // unit is due. The limit of 200 frames ends the loop if the unlock does not come.
    int biggestStep = 0;
    while (!unlocker._isUnlocked && frames < 200) {
        const int before = c.cash;
        RunFrames(1);
        biggestStep = std::max(biggestStep, before - c.cash);
        ++frames;
    }
    EXPECT_EQ(c.cash, 400);
    EXPECT_EQ(biggestStep, 1) << "one unit at a time";
    EXPECT_NEAR(frames, 120, 1) << "2 s at 60 frames a second";
    EXPECT_TRUE(unlocker.itemToUnlock->activeSelf());
    EXPECT_FALSE(unlocker.bgGreen->activeSelf());
    // The player has not left the trigger, yet no more cash may go after the unlock.
    RunFor(2);
    EXPECT_NEAR(unlocker.itemToUnlock->transform().localScale().x, 2.0f, 0.05f);
    EXPECT_EQ(c.cash, 400);
}

TEST_F(StagingToolsTest, LeavingTheUnlockerHalfWayPausesItAtFifty) {
    Controller(500);
    VideoUnlocker& unlocker = Unlocker();
    RunFrames(1);
    unlocker.OnTriggerEnter(*playerCollider);
    // 60 frames are 1 s, half the payment time: 100 - 50 = 50 is left and the bar is half full.
    // The second after the exit must change neither.
    RunFrames(60);
    unlocker.OnTriggerExit(*playerCollider);
    RunFor(1);
    EXPECT_NEAR(unlocker.currentCost, 50.0f, 0.01f);
    EXPECT_EQ(unlocker.textCost->text(), "50");
    EXPECT_NEAR(unlocker.fillImage->fillAmount(), 0.5f, 0.001f);
}

TEST_F(StagingToolsTest, TheCashPileShowsOneModelPerTwoPointTwoCash) {
    GameController& c = Controller();
    VideoCashController& pile = Spawn<VideoCashController>("Pile", [this](VideoCashController& p) {
        for (int i = 0; i < 12; ++i) world().CreateObject("Cash", &p.transform());
    });
    // 22 / 2.2 gives 10 models; 220 / 2.2 would give 100, but the pile has 12 children, so 12 is
    // the ceiling.
    for (const auto& [cash, shown] : {std::pair{0, 0}, std::pair{22, 10}, std::pair{220, 12}}) {
        c.cash = cash;
        RunFrames(1);
        int active = 0;
        for (const Ref<GameObject>& model : pile.cashList) active += model->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, shown) << cash << " cash";
    }
}

TEST_F(StagingToolsTest, TheSeatWaitsTwoSecondsThenStoresTheCapacityAndHandsOverTheForklift) {
    Controller();
    ChoiceLog& choices = Spawn<ChoiceLog>("Choices");
    EventsManager::Instance->ActionVehicleChooser.Subscribe(&choices, &ChoiceLog::On);
    VideoFakeTakeVehicle& seat = Spawn<VideoFakeTakeVehicle>("Seat", [](VideoFakeTakeVehicle& s) { s.type = 1; });
    RunFor(1.9);
    seat.OnTriggerEnter(*playerCollider);
    EXPECT_EQ(world().preferences().GetInt("forkLiftCapacity", 0), 0);
    EXPECT_TRUE(seat.gameObject().activeSelf());
    // The wait runs from the seat's own start, not from the player's touch: the next entry comes
    // 0.2 s after the first but about 2.1 s after spawning, and it succeeds.
    RunFor(0.2);
    seat.OnTriggerEnter(*playerCollider);
    EXPECT_EQ(world().preferences().GetInt("forkLiftCapacity", 0), 15);
    EXPECT_EQ(choices.forkLift, 1) << "the player is put in the forklift";
    EXPECT_FALSE(seat.gameObject().activeSelf());
}

TEST_F(StagingToolsTest, TheSpaceBarShowsThenHidesTheDirectorsObjects) {
    GameObject& banner = NewBar();
    banner.SetActive(false);
    Spawn<VideoDirector>("Director", [&](VideoDirector& d) { d.objects.push_back(&banner); });
    Input* input = Input::Of(world());
    if (!input) input = &world().EmplaceModule<Input>();
    for (bool shown : {true, false}) {
        input->KeyDown(Key::Space);
        RunFrames(1);
        // The release and its frame make the next KeyDown a new press. One press toggles once, so
        // the first shows the banner and the second hides it.
        input->KeyUp(Key::Space);
        RunFrames(1);
        EXPECT_EQ(banner.activeSelf(), shown);
    }
}

}  // namespace
}  // namespace wl::test
