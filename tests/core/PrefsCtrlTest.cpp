#include "core/PrefsCtrl.h"

#include "support/WorldFixture.h"

namespace wl {
namespace {

using test::WorldFixture;

// Stand-ins for two panel classes' static cooldown timers.
struct PanelA {
    static inline float timerDelaySpeed = 0;
    static inline float timerDelayCapacity = 0;
};
struct PanelB {
    static inline float cooldownItem1 = 0;
};

class PrefsCtrlTest : public WorldFixture {};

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
    PrefsCtrl::AddCooldownTimer(PanelA::timerDelaySpeed);
    PrefsCtrl::AddCooldownTimer(PanelA::timerDelayCapacity);
    PrefsCtrl::AddCooldownTimer(PanelB::cooldownItem1);
    PrefsCtrl::AddCooldownTimer(PanelB::cooldownItem1);  // a repeat is not ticked twice
    PanelA::timerDelaySpeed = 300;
    PanelA::timerDelayCapacity = 1;
    PanelB::cooldownItem1 = 0;
    Spawn<PrefsCtrl>();
    world().scenes().Register("Next", [](World&) {});
    RunFor(100);
    world().LoadScene("Next");
    RunFor(200);
    EXPECT_NEAR(PanelA::timerDelaySpeed, 0.0f, 0.05f) << "300 s of play later, through a scene load";
    EXPECT_NEAR(PanelA::timerDelayCapacity, -299.0f, 0.05f);
    EXPECT_NEAR(PanelB::cooldownItem1, -300.0f, 0.05f);
}

TEST_F(PrefsCtrlTest, ALaterCopyDestroysItselfWithoutTickingAndTheFirstStays) {
    PrefsCtrl::AddCooldownTimer(PanelB::cooldownItem1);
    PanelB::cooldownItem1 = 10;
    PrefsCtrl& first = Spawn<PrefsCtrl>("PrefsCtrl");
    PrefsCtrl& second = Spawn<PrefsCtrl>("PrefsCtrl (copy)");
    EXPECT_TRUE(second.gameObject().isBeingDestroyed());
    RunFor(1);
    EXPECT_EQ(PrefsCtrl::Instance.Get(), &first);
    EXPECT_NEAR(PanelB::cooldownItem1, 9.0f, 1e-3f) << "ticked once per frame, not twice";
    EXPECT_TRUE(Logged("OnDestroy"));
}

}  // namespace
}  // namespace wl
