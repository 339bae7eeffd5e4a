/*
 * Drives the floating joystick and the player behind it through whole frames and checks position,
 * turn, speed divisor, engine pitch and the drawn base and knob. Touches enter in two ways:
 * through Input, which routes them while frames run, or straight into the pointer handlers, which
 * gives exact control of a single frame. A press fixes the centre, drags set the move direction,
 * and the frames that follow turn it into steps of the player. Expected distances and ramps count
 * on 60 frames per second.
 */
#include "vehicles/Joystick.h"

#include "core/GameServices.h"
#include "platform/core/Rotations.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Physics.h"
#include "support/WorldFixture.h"
#include "vehicles/PlayerRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace wl {
namespace {

/// A panel that is only there to be shown as modal.
class ModalStandIn : public Component {};

class JoystickTest : public test::WorldFixture {
protected:
    JoystickTest() {
        input = &world().EmplaceModule<Input>();
        input->SetScreenSize(1080, 1920);
        world().EmplaceModule<Physics>();
        Spawn<EventsManager>("EventsManager");
        rig = test::PlayerRig::Build(world());
        joystick = &test::BuildJoystick(world());
        // One frame runs before the test body, so a press meets components that have already been
        // through a frame.
        RunFrames(1);
    }

    Transform& body() { return rig.player->transform(); }
    glm::vec3 position() { return body().position(); }
    float alpha() { return joystick->containerJoystick->alpha; }
    float pitch() { return rig.player->_audioSource->pitch; }

    /// Handler calls as the UI routing makes them, for exact control of single frames.
    void Down(int id, glm::vec2 at) {
        // A finger that has just landed has not travelled, so the press position equals the
        // position.
        PointerEvent event{.pointerId = id, .position = at, .pressPosition = at};
        joystick->OnPointerDown(event);
    }
    // Carries no press position, so a test calls Down with the same id first; the knob's offset
    // counts from that press.
    void Drag(int id, glm::vec2 at) {
        PointerEvent event{.pointerId = id, .position = at, .dragging = true};
        joystick->OnDrag(event);
    }

    Input* input = nullptr;
    test::PlayerRig rig;
    Joystick* joystick = nullptr;
};

TEST_F(JoystickTest, AScriptedDragThroughTheTouchAreaWalksAndTurnsThePlayer) {
    ScriptedInput script(*input);
    // The finger travels 300 px in 0.1 s, further than the knob may go, so the length check below
    // meets the limit of 0.75 * 200 = 150.
    script.Down(0, {540, 600}).DragTo(0, {840, 600}, 0.1f);
    RunFrames(1);
    EXPECT_EQ(joystick->tapId, 0);
    EXPECT_TRUE(joystick->isPlayerMove);
    EXPECT_EQ(alpha(), 1.0f);
    const glm::vec2 baseCentre = joystick->joystick->screenRect().center();
    EXPECT_NEAR(baseCentre.x, 540, 0.01f) << "the base floats to the finger";
    EXPECT_NEAR(baseCentre.y, 600, 0.01f);

    // At 10.5 units per second, 0.6 s covers at most 6.3. The walking divisor starts at 2 and
    // costs part of that, so 3.0 leaves a margin and still proves a real walk.
    RunFor(0.6);
    EXPECT_GT(position().x, 3.0f) << "screen right walks towards world +X";
    EXPECT_NEAR(position().z, 0.0f, 0.05f);
    EXPECT_GT(body().forward().x, 0.99f) << "the player turns to face its way";
    EXPECT_NEAR(glm::length(joystick->pad->transform().localPosition()), 150.0f, 0.01f)
        << "the knob stays within 0.75 x the base's width of its centre";
    EXPECT_TRUE(rig.animator().GetBool("isRunning"));

    script.Up(0);
    RunFrames(2);
    EXPECT_EQ(joystick->tapId, -1);
    EXPECT_FALSE(joystick->isPlayerMove);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_EQ(joystick->move, glm::vec3(0.0f));
    EXPECT_FALSE(rig.animator().GetBool("isRunning"));
}

TEST_F(JoystickTest, ABaseTouchedNearAnEdgeStaysWholeOnTheScreen) {
    const glm::vec2 size = joystick->joystick->screenRect().size();
    // A 200 x 200 base centred on these points would stick out: the first would begin at x = 5 -
    // 100 = -95, the second would reach x = 1175 and y = -90, the third y = 2015.
    for (const glm::vec2 at : {glm::vec2{5, 600}, glm::vec2{1075, 10}, glm::vec2{540, 1915}}) {
        Down(0, at);
        const UIRect base = joystick->joystick->screenRect();
        EXPECT_GE(base.min.x, -0.01f) << at.x << "," << at.y;
        EXPECT_GE(base.min.y, -0.01f) << at.x << "," << at.y;
        EXPECT_LE(base.max.x, 1080.01f) << at.x << "," << at.y;
        EXPECT_LE(base.max.y, 1920.01f) << at.x << "," << at.y;
        // The unchanged width shows that the base was moved inwards, not squeezed to fit.
        EXPECT_NEAR(base.width(), size.x, 0.01f);
        PointerEvent up{.pointerId = 0, .position = at};
        joystick->OnPointerUp(up);
    }
    Down(0, {540, 600});
    EXPECT_NEAR(joystick->joystick->screenRect().center().x, 540, 0.01f) << "away from the edges it sits under the finger";
}

TEST_F(JoystickTest, TheDrawnJoystickHidesWhileAModalPanelIsShownAndTheFingerStillSteers) {
    Down(0, {540, 600});
    RunFrames(1);
    EXPECT_EQ(alpha(), 1.0f);
    GameObject& panel = world().CreateObject("Panel");
    Component& canvas = panel.AddComponent<ModalStandIn>();
    GameServices::Of(world()).ShowModal(canvas);
    // The drag comes after the panel is shown, so the steering checked below cannot be left over
    // from before it.
    Drag(0, {840, 600});
    RunFrames(1);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_GT(glm::length(joystick->move), 0.5f);
    // Only the object is destroyed and no call takes the modal back, so the joystick's display has
    // to follow the life of the panel.
    world().Destroy(panel);
    RunFrames(2);
    EXPECT_EQ(alpha(), 1.0f) << "a panel that went no longer hides it";
}

TEST_F(JoystickTest, APointerThatLandsOnNoUISteersToo) {
    joystick->GetComponent<Image>()->raycastTarget = false;  // a scene without a touch area
    ScriptedInput script(*input);
    script.Down(3, {540, 600}).DragTo(3, {540, 900}, 0.1f);
    RunFor(0.5);
    EXPECT_EQ(joystick->tapId, 3);
    EXPECT_GT(position().z, 2.0f);
}

TEST_F(JoystickTest, ASecondFingerNeitherTakesNorSteersNorReleasesTheJoystick) {
    // Uses Input rather than the handler calls, because where the second finger is delivered is
    // part of what is tested.
    input->PointerDown(0, {540, 600});
    RunFrames(1);
    input->PointerMove(0, {740, 600});
    RunFrames(1);
    // Kept for an exact comparison: even a slight influence of the second finger would change it.
    const glm::vec3 direction = joystick->move;
    ASSERT_GT(direction.x, 0.99f);

    input->PointerDown(1, {200, 1500});
    RunFrames(1);
    EXPECT_EQ(joystick->tapId, 0);
    EXPECT_NEAR(joystick->clickPos.x, 540, 1e-3f) << "the base stays under the first finger";
    input->PointerMove(1, {200, 1800});
    RunFrames(1);
    EXPECT_EQ(joystick->move, direction) << "the second finger's drag does not steer";

    input->PointerUp(1, {200, 1800});
    RunFrames(1);
    EXPECT_EQ(alpha(), 0.0f) << "any finger's release hides the joystick";
    EXPECT_EQ(joystick->tapId, 0);
    EXPECT_TRUE(joystick->isPlayerMove);
    const float x = position().x;
    RunFrames(1);
    EXPECT_GT(position().x, x) << "the first finger still drives";

    input->PointerUp(0, {740, 600});
    RunFrames(1);
    EXPECT_EQ(joystick->tapId, -1);
    EXPECT_FALSE(joystick->isPlayerMove);
}

TEST_F(JoystickTest, TheKnobBackOnTheBaseCentreLeavesThePlayerStandingAndUnturned) {
    Down(0, {540, 600});
    Drag(0, {540, 900});
    RunFrames(10);
    // No frame runs between this drag and the check, so the handler itself has to bring move back
    // to zero.
    Drag(0, {540, 600});
    EXPECT_EQ(joystick->move, glm::vec3(0.0f));
    const glm::vec3 at = position();
    const glm::quat facing = body().rotation();
    RunFrames(10);
    EXPECT_NEAR(glm::length(position() - at), 0.0f, 1e-5f);
    // A quaternion and its negative describe the same turn, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(body().rotation(), facing)), 1.0f, 1e-6f);
}

TEST_F(JoystickTest, ReleasingStopsThePlayerAtOnceAndTheEngineFallsBackToIdlePitch) {
    input->PointerDown(0, {540, 600});
    RunFrames(1);
    input->PointerMove(0, {540, 800});
    RunFor(1.1);
    EXPECT_NEAR(pitch(), 1.2f, 1e-4f) << "walking tunes the engine to 1.2 over 1 s";

    input->PointerUp(0, {540, 800});
    RunFrames(1);
    // Taken after the one frame that handles the release; from here on the position must be
    // exactly equal, with no coasting.
    const glm::vec3 at = position();
    RunFrames(1);
    EXPECT_EQ(position(), at);
    RunFor(1.0);
    EXPECT_NEAR(pitch(), 1.0f, 1e-4f);
}

TEST_F(JoystickTest, EveryVehicleStartsAtItsDivisorAndRampsToFullSpeedAtSixPerSecond) {
    struct Case {
        EventsManager::VehicleType vehicle;
        float divisor;
    };
    using V = EventsManager::VehicleType;
    const Case cases[] = {{V::Walk, 2.0f},        {V::ForkLift, 3.5f},      {V::ShredererTruck, 3.2f},
                          {V::BigForkLift, 3.0f}, {V::SuperForkLift, 2.0f}, {V::Bulldozer, 2.0f}};
    // The divisor falls by 6 / 60 = 0.1 a frame until it is 1. Walking gets there from 2.0 in 10
    // frames and the forklift, the slowest, in 25, so 40 frames cover each ramp and a stretch at
    // full speed.
    for (const Case& c : cases) {
        // Set before the press, as the vehicle's divisor is checked before a frame has run.
        rig.player->currentVehicle = c.vehicle;
        Down(7, {540, 600});
        Drag(7, {840, 600});
        EXPECT_FLOAT_EQ(joystick->speedReduction, c.divisor) << static_cast<int>(c.vehicle);
        for (int frame = 1; frame <= 40; ++frame) {
            const float speed = rig.player->GetMoveSpeed();
            const float x = position().x;
            RunFrames(1);
            const float expected = std::max(1.0f, c.divisor - 6.0f * frame / 60.0f);
            ASSERT_NEAR(joystick->speedReduction, expected, 1e-4f) << static_cast<int>(c.vehicle) << " frame " << frame;
            // The step uses the divisor after this frame's reduction: walking has 2.0 - 0.1 = 1.9
            // in frame 1 and moves 10.5 / 1.9 / 60 = 0.092. Differences are compared because the
            // player is not put back between vehicles.
            ASSERT_NEAR(position().x - x, speed / expected / 60.0f, 1e-4f)
                << static_cast<int>(c.vehicle) << " frame " << frame;
        }
        PointerEvent up{.pointerId = 7};
        joystick->OnPointerUp(up);
    }
    // The forklift: from 3.5 the divisor is at 1 after 25 frames (about 0.42 s).
}

TEST_F(JoystickTest, StackingAJunkVehicleJoltsTheSpeedToTwoThirdsForATwelfthOfASecond) {
    Down(0, {540, 600});
    Drag(0, {840, 600});
    RunFor(0.5);
    ASSERT_EQ(joystick->speedReduction, 1.0f);
    joystick->HardSlowDown();
    // The extra 0.5 wears off at 0.1 a frame: 1.1 is left after four frames and 1.0 after five,
    // which is 1/12 s.
    EXPECT_EQ(joystick->speedReduction, 1.5f);
    RunFrames(4);
    EXPECT_GT(joystick->speedReduction, 1.0f);
    RunFrames(1);
    EXPECT_NEAR(joystick->speedReduction, 1.0f, 1e-5f);
}

TEST_F(JoystickTest, WhileTheShredderGrindsTheDivisorClimbsToThreeAndFallsBackOnceItStops) {
    rig.player->currentVehicle = EventsManager::VehicleType::ShredererTruck;
    Down(0, {540, 600});
    Drag(0, {840, 600});
    RunFor(0.6);
    ASSERT_EQ(joystick->speedReduction, 1.0f);

    joystick->SetSlowDown(true);
    // 12 frames are 0.2 s, which adds 5 * 0.2 = 1 to the 1 it starts from. The next 60 frames
    // would add 5 more, but the climb ends at 3.
    RunFrames(12);
    EXPECT_NEAR(joystick->speedReduction, 2.0f, 1e-4f) << "5 per second";
    RunFrames(60);
    EXPECT_EQ(joystick->speedReduction, 3.0f);
    EXPECT_TRUE(joystick->IsSlowDown());

    joystick->SetSlowDown(false);
    RunFrames(10);
    EXPECT_NEAR(joystick->speedReduction, 2.0f, 1e-4f) << "6 per second";
    RunFrames(10);
    EXPECT_NEAR(joystick->speedReduction, 1.0f, 1e-4f);
}

TEST_F(JoystickTest, ThePlayerIsHeldAtHeightElevenHundredthsAfterEveryFrame) {
    // Starts above the height here and below it further down, so the hold is shown from both
    // sides.
    body().SetPosition({2, 3, 4});
    RunFrames(1);
    EXPECT_FLOAT_EQ(position().y, 0.11f);
    Down(0, {540, 600});
    Drag(0, {540, 900});
    body().SetPosition({2, -1, 4});
    RunFrames(1);
    EXPECT_FLOAT_EQ(position().y, 0.11f);
    EXPECT_GT(position().z, 4.0f);
}

TEST_F(JoystickTest, ArrowKeysTurnThePlayerToTheirHeadingAndDriveItWithoutTheRamp) {
    struct Case {
        std::vector<Key> keys;
        float yaw;
    };
    // Yaw counts from world +Z towards +X: 45 gives the heading (0.71, 0, 0.71), and 225 is the
    // same way as -135.
    const Case cases[] = {
        {{Key::Up}, 0},     {{Key::Up, Key::Right}, 45},    {{Key::Up, Key::Left}, -45},   {{Key::Right}, 90},
        {{Key::Left}, -90}, {{Key::Down, Key::Right}, 135}, {{Key::Down, Key::Left}, 225}, {{Key::Down}, 180}};
    for (const Case& c : cases) {
        // Each case starts from the same place facing +Z, so a turn left from the previous case
        // cannot pass for this one's.
        body().SetPosition({0, 0.11f, 0});
        body().SetRotation(glm::quat(1, 0, 0, 0));
        for (Key key : c.keys) input->KeyDown(key);
        RunFor(1.1);
        const float radians = glm::radians(c.yaw);
        const glm::vec3 heading(std::sin(radians), 0, std::cos(radians));
        EXPECT_GT(glm::dot(body().forward(), heading), 0.999f) << c.yaw;
        const glm::vec3 at = position();
        RunFrames(1);
        // The step is 10.5 / 60 = 0.175 for two keys as well, so a diagonal is not faster by a
        // factor of 1.41.
        EXPECT_NEAR(glm::length(position() - at), 10.5f / 60.0f, 1e-4f) << "walking speed, no divisor: " << c.yaw;
        EXPECT_NEAR(pitch(), 1.2f, 1e-4f) << "held keys let the engine tween finish: " << c.yaw;
        // A key still held would mix with the keys of the next case.
        for (Key key : c.keys) input->KeyUp(key);
        RunFrames(1);
        const glm::vec3 stopped = position();
        RunFrames(1);
        EXPECT_EQ(position(), stopped) << c.yaw;
    }
}

}  // namespace
}  // namespace wl
