/*
 * Checks how the player controller answers a change of vehicle: the body shown, the character's
 * seat, the speed and the engine sound. A vehicle is chosen through the event hub, which also fits
 * the turbo, or by writing currentVehicle, which leaves the turbo off. Forklift levels travel
 * through the stored preferences into TruckForkLift, and the speed and seat follow from there. The
 * joystick is built only by the test that needs it.
 */
#include "vehicles/PlayerCtrl.h"

#include "support/ServiceFakes.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "support/WorldFixture.h"
#include "vehicles/PlayerRig.h"
#include "vehicles/TruckForkLift.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

using V = EventsManager::VehicleType;

// Counts the announcements instead of setting a flag, so a test can tell one from several. It
// unsubscribes with the same object and method it subscribed with, which keeps the hub from
// calling a destroyed watcher.
class PowerUpWatcher : public Component {
public:
    int ended = 0;
    void Start() override {
        EventsManager::Instance->ActionPowerUpEnded.Subscribe(this, &PowerUpWatcher::OnPowerUpEnded);
    }
    void OnDestroy() override {
        EventsManager::Instance->ActionPowerUpEnded.Unsubscribe(this, &PowerUpWatcher::OnPowerUpEnded);
    }
    void OnPowerUpEnded(EventsManager::PowerUpType) { ++ended; }
};

class PlayerCtrlTest : public test::WorldFixture {
protected:
    PlayerCtrlTest() {
        world().EmplaceModule<Input>();
        world().EmplaceModule<Physics>();
        hub = &Spawn<EventsManager>("EventsManager");
        sound = &Spawn<test::SoundLog>("SoundLog");
        // The comparison adds 1 for a ride sound and 0 for another one.
        sound->onPlay = [this](SoundEffect effect) { rides += effect == SoundEffect::Ride; };
        rig = test::PlayerRig::Build(world());
        RunFrames(1);
    }

    PlayerCtrl& player() { return *rig.player; }
    glm::vec3 seat() { return rig.character->transform().localPosition(); }
    /// The one body shown, or "" on foot.
    std::string shownBody() {
        std::string shown;
        // The names of shown bodies are joined, so two at once give a text such as
        // "ShredderForkLift", which matches no expected name.
        for (GameObject* body : {player().shredder.Get(), player().truck.Get(), player().bigForkLift.Get(),
                                 player().superForkLift.Get()}) {
            if (body->activeSelf()) shown += body->name;
        }
        return shown;
    }
    // The levels are stored before the truck is spawned, so they are in place when it starts.
    void ForkLift(int capacityLevel, int speedLevel = 0) {
        world().preferences().SetInt("forkLiftCapacity", capacityLevel);
        world().preferences().SetInt("forkLiftSpeed", speedLevel);
        Spawn<TruckForkLift>("TruckForkLift");
        RunFrames(1);
    }

    EventsManager* hub = nullptr;
    test::SoundLog* sound = nullptr;
    test::PlayerRig rig;
    int rides = 0;
};

TEST_F(PlayerCtrlTest, ThePlayerStartsOnFootWithoutTurbo) {
    EXPECT_EQ(player().GetCurrentVehicle(), V::Walk);
    EXPECT_FALSE(player().powerUpOn);
    EXPECT_EQ(player().GetMoveSpeed(), 10.5f);
    EXPECT_EQ(shownBody(), "");
    EXPECT_FALSE(rig.animator().GetBool("isVehicle"));
}

TEST_F(PlayerCtrlTest, ChoosingAVehicleShowsItsBodySeatsTheCharacterAndFitsTheTurbo) {
    struct Case {
        V vehicle;
        const char* body;
        glm::vec3 seat;
        int rides;
    };
    // Walk comes after a vehicle, so its empty body name and zero seat prove that the ride is
    // undone, not just never begun.
    const Case cases[] = {
        {V::ForkLift, "ForkLift", {0, -1.32f, 1.1f}, 1},
        {V::ShredererTruck, "Shredder", {0, -0.48f, 0}, 1},
        {V::BigForkLift, "BigForkLift", {0, -1.32f, 1.1f}, 1},
        {V::SuperForkLift, "SuperForkLift", {0, 0.43f, -0.1f}, 1},
        {V::Walk, "", {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count belongs to this choice alone.
        rides = 0;
        hub->OnVehicleChooser(c.vehicle);
        EXPECT_EQ(player().currentVehicle, c.vehicle);
        EXPECT_EQ(shownBody(), c.body) << static_cast<int>(c.vehicle);
        EXPECT_EQ(seat(), c.seat) << static_cast<int>(c.vehicle);
        EXPECT_EQ(rig.animator().GetBool("isVehicle"), c.vehicle != V::Walk) << static_cast<int>(c.vehicle);
        EXPECT_EQ(rides, c.rides) << static_cast<int>(c.vehicle);
        EXPECT_TRUE(player().powerUpOn);
        EXPECT_EQ(player().powerUpTime, 9999.0f);
        EXPECT_EQ(player().GetMoveSpeed(), 18.0f) << "the turbo wheels fit every vehicle";
    }
}

TEST_F(PlayerCtrlTest, MoveSpeedFollowsTheVehicleWhenTheTurboIsOff) {
    ForkLift(0, 3);
    struct Case {
        V vehicle;
        float speed;
    };
    const Case cases[] = {{V::Walk, 10.5f}, {V::ForkLift, 12.0f}, {V::SuperForkLift, 14.5f}, {V::Bulldozer, 10.5f}};
    for (const Case& c : cases) {
        // Written directly, because a choice through the hub would fit the turbo and give 18 in
        // each row.
        player().currentVehicle = c.vehicle;
        EXPECT_EQ(player().GetMoveSpeed(), c.speed) << static_cast<int>(c.vehicle);
    }
}

TEST_F(PlayerCtrlTest, WalkingEndsTheJoysticksSlowDown) {
    Joystick& joystick = test::BuildJoystick(world());
    RunFrames(1);
    joystick.SetSlowDown(true);
    player().currentVehicle = V::ForkLift;
    // Called for its side effect, with the speed dropped: asking for the walking speed is what
    // ends the slow-down. The forklift goes first to show that the call alone does not end it.
    player().GetMoveSpeed();
    EXPECT_TRUE(joystick.IsSlowDown());
    player().currentVehicle = V::Walk;
    player().GetMoveSpeed();
    EXPECT_FALSE(joystick.IsSlowDown());
}

TEST_F(PlayerCtrlTest, TheForkliftSeatFollowsItsCapacityLevel) {
    struct Case {
        int level;
        glm::vec3 seat;
    };
    // The levels stand at both ends of each seat's range, 0 to 10, 11 to 15 and 16 to 20, so a
    // limit that is off by one fails here.
    const Case cases[] = {{0, {0, -1.32f, 1.1f}},     {10, {0, -1.32f, 1.1f}}, {11, {0, -0.531f, 0.352f}},
                          {15, {0, -0.531f, 0.352f}}, {16, {0, 0.43f, -0.1f}}, {20, {0, 0.43f, -0.1f}}};
    ForkLift(0);
    hub->OnVehicleChooser(V::ForkLift);
    for (const Case& c : cases) {
        world().preferences().SetInt("forkLiftCapacity", c.level);
        TruckForkLift::Instance->Upgrade();
        EXPECT_EQ(seat(), c.seat) << c.level;
    }
}

TEST_F(PlayerCtrlTest, WhenTheTurboRunsOutItSaysSoOnceAndTheEngineSettlesAtCruisePitch) {
    PowerUpWatcher& watcher = Spawn<PowerUpWatcher>("Watcher");
    hub->OnVehicleChooser(V::ForkLift);
    RunFrames(1);
    // Replaces the 9999 s that the choice gave. After 0.45 s about 0.05 s is left, and the next
    // 0.1 s carries the timer past zero, where it is held at exactly 0.
    player().powerUpTime = 0.5f;
    RunFor(0.45);
    EXPECT_EQ(watcher.ended, 0);
    RunFor(0.1);
    EXPECT_EQ(watcher.ended, 1);
    EXPECT_FALSE(player().powerUpOn);
    EXPECT_EQ(player().powerUpTime, 0.0f);
    // Long enough to show that the event is not repeated and to let the pitch settle at 1.2, below
    // the 1.4 reached with the turbo.
    RunFor(1.1);
    EXPECT_EQ(watcher.ended, 1);
    EXPECT_NEAR(player()._audioSource->pitch, 1.2f, 1e-4f);
}

TEST_F(PlayerCtrlTest, TheEnginePitchRisesFurtherWithTheTurbo) {
    hub->OnVehicleChooser(V::ForkLift);
    player().IsMoving(true);
    RunFor(1.1);
    EXPECT_NEAR(player()._audioSource->pitch, 1.4f, 1e-4f);
    player().IsMoving(false);
    RunFor(1.1);
    EXPECT_NEAR(player()._audioSource->pitch, 1.0f, 1e-4f);
}

TEST_F(PlayerCtrlTest, HidingAllAndShowingTheCharacterAgainRestoresTheVehicle) {
    hub->OnVehicleChooser(V::ShredererTruck);
    player().HideAll();
    EXPECT_FALSE(rig.character->gameObject().activeSelf());
    EXPECT_EQ(shownBody(), "");
    // No vehicle is passed in, so the choice has to survive HideAll.
    player().ShowCharacter();
    EXPECT_TRUE(rig.character->gameObject().activeSelf());
    EXPECT_EQ(shownBody(), "Shredder");
}

TEST_F(PlayerCtrlTest, TheEngineVolumeFollowsTheSoundSwitch) {
    // A reference to the switch itself: flipping it sends no message, so the player has to pick up
    // the change within the next frame.
    bool& soundOn = sound->soundOn;
    soundOn = false;
    RunFrames(1);
    EXPECT_EQ(player()._audioSource->volume, 0.0f);
    soundOn = true;
    RunFrames(1);
    EXPECT_EQ(player()._audioSource->volume, 1.0f);
}

}  // namespace
}  // namespace wl
