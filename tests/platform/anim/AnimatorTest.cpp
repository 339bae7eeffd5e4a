/*
 * Checks an Animator's named parameters as a caller meets them: values set are read back, watched
 * through a kept pointer, or reported to listeners. The first write to a name fixes its type, and
 * a later write of the other type is refused. Listeners run inside the setter, so the tests
 * compare what was collected without running a frame in between.
 */
#include "platform/anim/Animator.h"

#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wl {
namespace {

class AnimatorTest : public test::WorldFixture {
protected:
    Animator& animator = Spawn<Animator>("Model");
};

class Listener : public Component {};

TEST_F(AnimatorTest, ParametersReadBackWhatWasSetAndDefaultToFalseAndZero) {
    EXPECT_FALSE(animator.GetBool("isRunning"));
    EXPECT_EQ(animator.GetInteger("state"), 0);
    // Coming after the two reads, this also shows that asking for an unset name does not create
    // it.
    EXPECT_FALSE(animator.HasParameter("state"));
    animator.SetBool("isRunning", true);
    animator.SetInteger("state", 3);
    EXPECT_TRUE(animator.GetBool("isRunning"));
    EXPECT_EQ(animator.GetInteger("state"), 3);
    EXPECT_TRUE(animator.HasParameter("state"));
}

TEST_F(AnimatorTest, ABoolsKeptPlaceReadsAsGetBoolForTheAnimatorsLife) {
    EXPECT_EQ(animator.BoolValue("isRunning"), nullptr) << "not set yet";
    animator.SetInteger("state", 2);
    EXPECT_EQ(animator.BoolValue("state"), nullptr) << "an integer is not a bool";
    animator.SetBool("isRunning", false);
    const int* running = animator.BoolValue("isRunning");
    ASSERT_NE(running, nullptr);
    // Many more parameters reshape the map around it; the place must stay where it was.
    for (int i = 0; i < 200; ++i) animator.SetBool("extra" + std::to_string(i), i % 2 == 0);
    for (bool value : {true, false, true}) {
        animator.SetBool("isRunning", value);
        EXPECT_EQ(animator.BoolValue("isRunning"), running);
        EXPECT_EQ(*running != 0, animator.GetBool("isRunning"));
    }
    animator.SetInteger("isRunning", 5);  // refused: the name stays a bool
    EXPECT_EQ(*running != 0, animator.GetBool("isRunning"));
}

TEST_F(AnimatorTest, ListenersHearOnlyRealChangesOfTheirOwnParameter) {
    std::vector<int> states;
    std::vector<bool> running;
    animator.OnIntegerChanged("state", [&](int value) { states.push_back(value); });
    animator.OnBoolChanged("isRunning", [&](bool value) { running.push_back(value); });
    // From the default 0, the first 1, the 2 and the first 0 are changes; the repeated 1 and 0 are
    // not, so five calls give three reports.
    for (int value : {1, 1, 2, 0, 0}) animator.SetInteger("state", value);
    for (bool value : {true, true, false}) animator.SetBool("isRunning", value);
    animator.SetBool("isVehicle", true);
    EXPECT_EQ(states, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(running, (std::vector<bool>{true, false}));
}

TEST_F(AnimatorTest, AListenerFallsSilentOnceItsOwnerIsGone) {
    Listener& owner = Spawn<Listener>("Machine");
    int calls = 0;
    animator.OnIntegerChanged("state", [&](int) { ++calls; }, &owner);
    animator.SetInteger("state", 1);
    Destroy(owner.gameObject());
    // The owner registered with the callback is gone after this frame, so the next change must
    // leave calls at 1.
    RunFrames(1);
    animator.SetInteger("state", 2);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimatorTest, AListenerMayRemoveItselfWhileBeingCalled) {
    int first = 0;
    int second = 0;
    // Declared ahead of the callback, which captures it by reference; it holds the real id before
    // the first change calls the listener.
    Animator::ListenerId id = 0;
    id = animator.OnIntegerChanged("state", [&](int) {
        ++first;
        animator.RemoveListener(id);
    });
    animator.OnIntegerChanged("state", [&](int) { ++second; });
    animator.SetInteger("state", 1);
    animator.SetInteger("state", 2);
    EXPECT_EQ(first, 1);
    // Called for both changes: a removal in the middle of a round must not skip the listener after
    // it.
    EXPECT_EQ(second, 2);
}

TEST_F(AnimatorTest, SettingAParameterAsTheOtherTypeIsRefusedWithAWarning) {
    animator.SetInteger("state", 2);
    animator.SetBool("state", false);
    EXPECT_EQ(animator.GetInteger("state"), 2);
    // The stored 2 must not show through as true: an integer read as a bool gives false.
    EXPECT_FALSE(animator.GetBool("state"));
    EXPECT_TRUE(Logged("'state' is a integer", LogLevel::Warning));
}

}  // namespace
}  // namespace wl
