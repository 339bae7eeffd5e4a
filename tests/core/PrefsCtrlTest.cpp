/*
 * Checks two jobs of one component: passing reads and writes through to the world's preferences,
 * and counting down the panel cooldowns each frame. The timers live in the world's services and
 * not in the component, so the tests set them directly and watch them fall. They also cover a
 * scene load and a second copy of the component.
 */
#include "core/PrefsCtrl.h"

#include "core/GameServices.h"
#include "support/WorldFixture.h"

namespace wl {
namespace {

using test::WorldFixture;

class PrefsCtrlTest : public WorldFixture {
protected:
    float& Timer(PanelTimer timer) { return GameServices::Of(world()).panels.timer(timer); }
};

TEST_F(PrefsCtrlTest, TheFacadeReadsAndWritesTheStoreWithDefaults) {
    PrefsCtrl& prefs = Spawn<PrefsCtrl>();
    EXPECT_EQ(prefs.GetInt("soundOn", 1), 1);
    prefs.SetInt("soundOn", 0);
    prefs.SetString("Wrecklot.dat", "{}");
    EXPECT_EQ(world().preferences().GetInt("soundOn", 1), 0);
    EXPECT_EQ(prefs.GetString("Wrecklot.dat", "none"), "{}");
    EXPECT_EQ(prefs.GetString("other", "none"), "none");
    EXPECT_EQ(prefs.GetDefaultRVCooldown(), 300);
}

TEST_F(PrefsCtrlTest, CooldownTimersRunDownEveryFrameWithoutALowerBoundAndAcrossSceneLoads) {
    // These are references into the services, held across the scene load below, so the final
    // checks read the same storage that was set here.
    float& speed = Timer(PanelTimer::ForkLiftSpeed);
    float& capacity = Timer(PanelTimer::ForkLiftCapacity);
    float& smasher = Timer(PanelTimer::SmasherItem1);
    EXPECT_EQ(smasher, -1.0f) << "the smasher panel's cooldowns start below zero";
    EXPECT_EQ(Timer(PanelTimer::ShatterItem2), 0.0f);
    speed = 300;
    capacity = 1;
    smasher = 0;
    Spawn<PrefsCtrl>();
    world().scenes().Register("Next", [](World&) {});
    RunFor(100);
    world().LoadScene("Next");
    RunFor(200);
    // After 100 + 200 seconds the timers read 300 - 300 = 0, 1 - 300 = -299 and 0 - 300 = -300.
    // The tolerance absorbs the rounding of many small frame steps.
    EXPECT_NEAR(speed, 0.0f, 0.05f) << "300 s of play later, through a scene load";
    EXPECT_NEAR(capacity, -299.0f, 0.05f);
    EXPECT_NEAR(smasher, -300.0f, 0.05f);
}

TEST_F(PrefsCtrlTest, ALaterCopyDestroysItselfWithoutTickingAndTheFirstStays) {
    float& timer = Timer(PanelTimer::MachineSpeed);
    timer = 10;
    PrefsCtrl& first = Spawn<PrefsCtrl>("PrefsCtrl");
    PrefsCtrl& second = Spawn<PrefsCtrl>("PrefsCtrl (copy)");
    EXPECT_TRUE(second.gameObject().isBeingDestroyed());
    RunFor(1);
    EXPECT_EQ(PrefsCtrl::Instance.Get(), &first);
    // One second takes 10 to 9; a copy that also ticked would have brought it to 8.
    EXPECT_NEAR(timer, 9.0f, 1e-3f) << "ticked once per frame, not twice";
    EXPECT_TRUE(Logged("OnDestroy"));
}

}  // namespace
}  // namespace wl
