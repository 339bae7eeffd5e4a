/*
 * Checks the smasher and destroyer canvases, which share one base panel. Entering a machine's pad
 * opens its canvas, which shows either a locked message or two upgrade items, depending on the
 * subject registered for that machine. Fake subjects supply prices, levels and the lock and record
 * the upgrades asked for, so the tests see what the panel requests without a real machine. An exit
 * slides the canvas out, and no advert is asked for.
 */
#include "ui/UIMachinePanel.h"

#include "UpgradeFixture.h"

namespace wl {
namespace {

using TriggerMachineType = EventsManager::TriggerMachineType;

class UIMachinePanelTest : public test::UpgradeFixture {
protected:
    UIMachinePanelTest() { UpgradeLevel(10, 1000); }
    static float Height(UIMachinePanel& panel) { return panel.container->anchoredPosition().y; }
};

TEST_F(UIMachinePanelTest, WithoutTheirMachineBothCanvasesShowTheLockedMessage) {
    for (TriggerMachineType type : {TriggerMachineType::Smasher, TriggerMachineType::Destroyer}) {
        SCOPED_TRACE(static_cast<int>(type));
        EventsManager::Instance->OnTriggerMachinesUpgradesEnters(type);
        RunFrames(1);
        // Looking up the base type finds whichever of the two canvases the pad opened.
        UIMachinePanel* panel = world().FindObjectOfType<UIMachinePanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(Shown(panel->containerMessage));
        EXPECT_FALSE(Shown(panel->containerUpgrades));
        // The 1000 cash set by the fixture must stay untouched, since a locked canvas sells
        // nothing.
        panel->TapBuyItem2();
        EXPECT_EQ(controller->cash, 1000);
        Exit(type);
        RunFor(0.5);
        EXPECT_EQ(world().FindObjectOfType<UIMachinePanel>(), nullptr);
    }
}

TEST_F(UIMachinePanelTest, TheSmasherCanvasSlidesInBuysAndClosesOnAnyExit) {
    // The lists are indexed by subject item, and this canvas uses items 2 (speed) and 3
    // (earnings); the first two places stay empty.
    FakeSubject& smasher = Provide(services().Subject(TriggerMachineType::Smasher), {{}, {}, UpgradeStat::Speed, UpgradeStat::Earnings});
    // Speed costs exactly the cash in hand, while a price of -1 marks earnings as complete.
    smasher.prices = {0, 0, 1000, -1};
    smasher.levels = {0, 0, 3, 20};
    Ads(AdFill::Ready);
    UIMachineCrusher& panel = Enter<UIMachineCrusher>(TriggerMachineType::Smasher);
    RunFor(0.45);
    EXPECT_FLOAT_EQ(Height(panel), 0.0f);
    EXPECT_TRUE(Shown(panel.containerUpgrades));
    EXPECT_FALSE(Shown(panel.containerMessage));
    EXPECT_EQ(panel.btPriceItem2->text(), "BUY\n$1000");
    // The label names the step on offer: level 3 is reached, so it reads step 4.
    EXPECT_EQ(panel.textItem2->text(), "item 2 step 4");
    EXPECT_EQ(panel.btBuyItem2->sprite, panel.buttonActive) << "cash equal to the price";
    EXPECT_FALSE(Shown(panel.btBuyItem3)) << "earnings complete";
    // The free buttons count from 1 where the subject counts from 2: btFreeItem1 grants item 2 and
    // btFreeItem2 grants item 3. Earnings are complete, so the second is hidden and its cooldown
    // parked near 9999.
    EXPECT_FALSE(Shown(panel.btFreeItem2));
    EXPECT_GT(Cooldown(PanelTimer::SmasherItem2), 9990.0f);
    EXPECT_TRUE(Shown(panel.btFreeItem1)) << "its cooldown starts below 0";
    // Level 3 lights the pips at index 0 to 2, so index 2 is the last active one and index 3 the
    // first inactive one.
    EXPECT_EQ(panel.barItem2->transform().GetChild(2)->gameObject().GetComponent<Image>()->sprite, panel.barActive);
    EXPECT_EQ(panel.barItem2->transform().GetChild(3)->gameObject().GetComponent<Image>()->sprite, panel.barInactive);
    EXPECT_EQ(panel.textStatus->text(),
              "<size=18>Pays per vehicle</size>\n<color=#55FF28>$30</color>\n<size=18>Bonus per crushed vehicle</size>\n"
              "<color=#55FF28>$4</color>");

    ASSERT_TRUE(Tap(panel.btBuyItem2));
    ASSERT_EQ(smasher.upgrades.size(), 1u);
    // The pair holds the item and whether the step was free; the bought step is recorded with
    // false, the rewarded one below with true.
    EXPECT_EQ(smasher.upgrades[0], std::make_pair(2, false));

    ASSERT_TRUE(Tap(panel.btFreeItem1));
    EXPECT_EQ(network->shownPlacements().back(), "SmasherSpeed");
    // Long enough for the video to play out and its reward to arrive.
    RunFor(5.5);
    ASSERT_EQ(smasher.upgrades.size(), 2u);
    EXPECT_EQ(smasher.upgrades[1], std::make_pair(2, true));
    EXPECT_GT(Cooldown(PanelTimer::SmasherItem1), 290.0f);
    EXPECT_EQ(panel.freeItemPicked, 0);

    Exit(TriggerMachineType::Upgrades);  // the upgrades canvas's close button raises this one
    // The close slide is still running at 0.35 s and over by 0.45 s.
    RunFor(0.35);
    EXPECT_NE(world().FindObjectOfType<UIMachineCrusher>(), nullptr);
    EXPECT_LT(Height(panel), 0.0f);
    RunFor(0.1);
    EXPECT_EQ(world().FindObjectOfType<UIMachineCrusher>(), nullptr);
    EXPECT_EQ(network->showCount(AdKind::Interstitial), 0) << "the machine canvases ask for no advert";
}

TEST_F(UIMachinePanelTest, TheDestroyerCanvasFollowsTheDestroyersOwnLock) {
    FakeSubject& destroyer = Provide(services().Subject(TriggerMachineType::Destroyer), {{}, {}, UpgradeStat::Speed, UpgradeStat::Earnings});
    destroyer.prices = {0, 0, 500, 800};
    // The subject is registered but locked, so the message has to follow this flag and not just a
    // missing subject.
    destroyer.unlocked = false;
    Ads(AdFill::Ready);
    UIMachineShatter* panel = &Enter<UIMachineShatter>(TriggerMachineType::Destroyer);
    EXPECT_TRUE(Shown(panel->containerMessage));
    EXPECT_FALSE(Shown(panel->containerUpgrades));
    panel->TapClose();
    // Lets the locked canvas slide out, so that the next Enter opens a new one that reads the
    // changed lock.
    RunFor(0.5);

    destroyer.unlocked = true;
    panel = &Enter<UIMachineShatter>(TriggerMachineType::Destroyer);
    EXPECT_FALSE(Shown(panel->containerMessage));
    EXPECT_TRUE(Shown(panel->btFreeItem2)) << "its cooldown starts at 0";
    ASSERT_TRUE(Tap(panel->btFreeItem2));
    EXPECT_EQ(network->shownPlacements().back(), "ShatterEarnings");
    RunFor(5.5);
    ASSERT_EQ(destroyer.upgrades.size(), 1u);
    EXPECT_EQ(destroyer.upgrades[0], std::make_pair(3, true));
    // Granting the step starts the cooldown, which hides the button again.
    EXPECT_FALSE(Shown(panel->btFreeItem2));
}

}  // namespace
}  // namespace wl
