/*
 * Checks that a pose follows the booleans of the animator it currently points to. isVehicle seats
 * the model even while isRunning is set, isRunning alone moves it, and with neither it rests. The
 * test sets values, runs frames and reads the model's local transform, then swaps and destroys
 * animators.
 */
#include "content/looks/CharacterPose.h"

#include "content/looks/VehicleLooks.h"
#include "platform/anim/Animator.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

class CharacterPoseTest : public test::WorldFixture {
protected:
    // Must stay declared before `model`, whose initialiser uses it as parent: members are
    // initialised in order of declaration.
    CharacterPose& pose = Spawn<CharacterPose>("Worker");
    GameObject& model = world().CreateObject("Model", &pose.transform());

    Animator& GiveAnimator(const char* name) {
        // Each call makes a new object, so the earlier animator lives on with its values.
        Animator& animator = world().CreateObject(name).AddComponent<Animator>();
        pose.animator = &animator;
        pose.model = &model;
        return animator;
    }
    bool Sitting() const { return model.transform().localPosition() == VehicleLooks::kSittingOffset; }
    // Compared exactly: standing has to restore zero offset and the identity rotation (w comes
    // first), not just come close.
    bool Still() const {
        return model.transform().localPosition() == glm::vec3(0) && model.transform().localRotation() == glm::quat(1, 0, 0, 0);
    }
};

TEST_F(CharacterPoseTest, SitsWalksOrStandsAsItsAnimatorSaysEvenWhenTheAnimatorIsSwapped) {
    Animator& first = GiveAnimator("First");
    RunFrames(2);
    EXPECT_TRUE(Still()) << "nothing set yet";
    first.SetBool("isRunning", true);
    RunFrames(3);
    EXPECT_FALSE(Still()) << "running bobs and swings";
    first.SetBool("isVehicle", true);
    RunFrames(1);
    EXPECT_TRUE(Sitting());
    first.SetBool("isVehicle", false);
    first.SetBool("isRunning", false);
    RunFrames(1);
    EXPECT_TRUE(Still());

    // Another animator: its own values count, not the first one's.
    first.SetBool("isVehicle", true);
    Animator& second = GiveAnimator("Second");
    RunFrames(1);
    EXPECT_TRUE(Still());
    second.SetBool("isVehicle", true);
    RunFrames(1);
    EXPECT_TRUE(Sitting());
    // The first animator gone and a new one in its place: nothing is read from the freed one.
    second.SetBool("isVehicle", false);
    world().Destroy(first.gameObject());
    RunFrames(2);
    Animator& third = GiveAnimator("Third");
    third.SetBool("isRunning", false);
    RunFrames(1);
    EXPECT_TRUE(Still());
}

}  // namespace
}  // namespace wl
