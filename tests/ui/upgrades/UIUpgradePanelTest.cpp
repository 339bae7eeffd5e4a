/*
 * Checks the panels on the tabs of the upgrades canvas: forklift, crusher truck, magnet machine,
 * workers and the big forklift. A panel reads its subject's price, level and lock, and a step is
 * gained either by paying cash or by watching a rewarded video. A tap on a free button remembers
 * the item picked, the video's end grants or drops it, and a grant starts that item's cooldown.
 * Cooldowns live outside the panel and last through closing and a change of scene, while levels
 * are also written to the preferences. Tests choose the tab and set up adverts, level and cash
 * before opening the canvas.
 */
#include "ui/UIUpgradePanel.h"

#include "UpgradeFixture.h"

#include "vehicles/TruckForkLift.h"

namespace wl {
namespace {

using TriggerMachineType = EventsManager::TriggerMachineType;

class UIUpgradePanelTest : public test::UpgradeFixture {
protected:
    /// The upgrades canvas opened on tab `option`.
    UICanvasUpgrade& OpenOn(int option) {
        // Set before opening, because the canvas starts on the tab remembered here.
        services().panels.lastOption = option;
        UICanvasUpgrade& canvas = OpenUpgrades();
        RunFrames(1);
        return canvas;
    }
};

TEST_F(UIUpgradePanelTest, ACompleteItemHidesBothButtonsAndParksItsCooldown) {
    struct Case {
        const char* name;
        const char* key;  // stored level that completes the item ("" for none)
        int value;
        int option;       // the tab
        int item;
        const char* text;
    };
    const Case cases[] = {
        {"magnet machine capacity, complete from the start", "", 0, 2, 1, "Full capacity"},
        {"forklift speed at level 10", "forkLiftSpeed", 10, 0, 2, "Full speed"},
        {"forklift capacity at level 20", "forkLiftCapacity", 20, 0, 1, "Full capacity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case keeps stored levels and parked cooldowns from leaking into the next
        // one.
        FreshWorld();
        // The level has to be stored before the level scene is built, which is when it is picked
        // up. An empty key means the item is complete without any stored level.
        if (*c.key) world().preferences().SetInt(c.key, c.value);
        Ads(AdFill::Ready);
        // With a million in cash, a hidden buy button cannot be put down to lack of money.
        UpgradeLevel(2, 1'000'000);
        Machine();
        OpenOn(c.option);
        // The two branches have different types, so both are cast to the shared base to let the
        // conditional compile.
        UIUpgradePanel& panel = c.option == 0 ? static_cast<UIUpgradePanel&>(TabPanel<UIUpgradeForkLift>())
                                              : static_cast<UIUpgradePanel&>(TabPanel<UIUpgradeMachine>());
        const Ref<Image>& buy = c.item == 1 ? panel.btBuyItem1 : panel.btBuyItem2;
        const Ref<Image>& free = c.item == 1 ? panel.btFreeItem1 : panel.btFreeItem2;
        const Ref<Label>& text = c.item == 1 ? panel.textItem1 : panel.textItem2;
        EXPECT_FALSE(Shown(buy));
        EXPECT_FALSE(Shown(free)) << "a video is ready, but nothing is left to grant";
        EXPECT_EQ(text->text(), c.text);
        const float timer = c.option == 0 ? (c.item == 1 ? Cooldown(PanelTimer::ForkLiftCapacity) : Cooldown(PanelTimer::ForkLiftSpeed))
                                          : Cooldown(PanelTimer::MachineCapacity);
        // A complete item has its cooldown parked at 9999, which also keeps the free button
        // hidden. The tolerance allows for the few frames the timer has counted down since.
        EXPECT_NEAR(timer, 9999.0f, 0.1f);
        EXPECT_FALSE(Tap(buy));
    }
}

TEST_F(UIUpgradePanelTest, CashEqualToThePriceBuysTheStepAndLessDoesNothing) {
    struct Case {
        int cash;
        bool bought;
    };
    // The cases lie on both sides of the price of 5: 4 is refused, 5 leaves 0 and 6 leaves 1.
    for (const Case c : {Case{4, false}, Case{5, true}, Case{6, true}}) {
        SCOPED_TRACE(c.cash);
        FreshWorld();
        Ads(AdFill::Ready);
        UpgradeLevel(1, c.cash);
        OpenOn(0);
        UIUpgradeForkLift& panel = TabPanel<UIUpgradeForkLift>();
        ASSERT_EQ(panel.btPriceItem1->text(), "BUY\n$5");
        EXPECT_EQ(panel.btBuyItem1->sprite, c.bought ? panel.buyButtonActive : panel.buyButtonInactive);

        panel.TapBuyItem1();  // the handler itself: a buy button without the cash takes no presses
        EXPECT_EQ(forkLift->levelCapacity, c.bought ? 1 : 0);
        EXPECT_EQ(controller->cash, c.bought ? c.cash - 5 : c.cash);
        // The fallback of 0 equals an unbought level, so the refused case passes whether or not
        // anything was written.
        EXPECT_EQ(world().preferences().GetInt("forkLiftCapacity", 0), c.bought ? 1 : 0);
        EXPECT_EQ(panel.btPriceItem1->text(), c.bought ? "BUY\n$50" : "BUY\n$5");
        // The text names the capacity the next step would give: 6 at level 0 and 7 once level 1 is
        // bought.
        EXPECT_EQ(panel.textItem1->text(), c.bought ? "Increase capacity to 7 vehicles" : "Increase capacity to 6 vehicles");
        Transform& pips = panel.barItem1->transform();
        // One pip stands for one level, up to the 20 that complete the capacity. After one
        // purchase the first is lit and the second is not.
        ASSERT_EQ(pips.childCount(), 20);
        EXPECT_EQ(pips.GetChild(0)->gameObject().GetComponent<Image>()->sprite, c.bought ? panel.barActive : panel.barInactive);
        EXPECT_EQ(pips.GetChild(1)->gameObject().GetComponent<Image>()->sprite, panel.barInactive);
    }
}

TEST_F(UIUpgradePanelTest, BuyButtonsTakePressesOnlyWhileTheCashCoversThePrice) {
    Ads(AdFill::Ready);
    UpgradeLevel(1, 4);
    OpenOn(0);
    UIUpgradeForkLift& panel = TabPanel<UIUpgradeForkLift>();
    // Tap presses the button as a player would and reports whether it took the press; calling
    // TapBuyItem1 directly would bypass that check.
    EXPECT_FALSE(Tap(panel.btBuyItem1));
    controller->AddCashFast(1);  // 5: the cash change refreshes the buttons
    EXPECT_EQ(panel.btBuyItem1->sprite, panel.buyButtonActive);
    EXPECT_TRUE(Tap(panel.btBuyItem1));
    EXPECT_EQ(forkLift->levelCapacity, 1);
    EXPECT_EQ(controller->cash, 0);
}

TEST_F(UIUpgradePanelTest, AFreeStepIsWithheldForItsCooldownAcrossClosingAndASceneChange) {
    // An empty scene is enough, since the test builds the next level itself after loading it.
    world().scenes().Register("NextLevel", [](World&) {});
    Ads(AdFill::Ready);
    // With no cash at all, a gained step can only have come from the video.
    UpgradeLevel(1, 0);
    OpenOn(0);
    UIUpgradeForkLift* panel = &TabPanel<UIUpgradeForkLift>();
    ASSERT_TRUE(Shown(panel->btFreeItem1));
    ASSERT_TRUE(Tap(panel->btFreeItem1));
    // The picked item is held until the video ends; this is how the panel knows which step to
    // grant.
    EXPECT_EQ(panel->freeItemPicked, 1);
    ASSERT_EQ(network->shownPlacements().size(), 1u);
    EXPECT_EQ(network->shownPlacements()[0], "ForkLiftCapacity");

    RunFor(5.5);  // the video plays out rewarded
    EXPECT_EQ(forkLift->levelCapacity, 1);
    EXPECT_EQ(controller->cash, 0) << "a free step costs nothing";
    EXPECT_EQ(panel->freeItemPicked, 0) << "the request is used up";
    EXPECT_GT(Cooldown(PanelTimer::ForkLiftCapacity), 290.0f);
    // Without this wait the free button could be hidden for lack of a video, and the check below
    // would not prove that the cooldown hides it.
    RunFor(2.0);  // the next video loads
    ASSERT_TRUE(ads->IsRewardedReady());
    EXPECT_FALSE(Shown(panel->btFreeItem1));
    EXPECT_TRUE(Shown(panel->btFreeItem2)) << "the other item keeps its own cooldown";

    Exit(TriggerMachineType::Upgrades);
    // Time for the first canvas to slide out, so the lookup after reopening finds the new panel.
    RunFor(1.0);
    OpenOn(0);
    EXPECT_FALSE(Shown(TabPanel<UIUpgradeForkLift>().btFreeItem1)) << "reopened";

    world().LoadScene("NextLevel");
    RunFrames(2);
    // The new level has its own controller and forklift. The capacity level of 1 is still there
    // because it was stored, and the free button stays hidden because the cooldown was kept.
    UpgradeLevel(2, 0);
    OpenOn(0);
    panel = &TabPanel<UIUpgradeForkLift>();
    EXPECT_FALSE(Shown(panel->btFreeItem1)) << "in the next level";
    EXPECT_EQ(forkLift->levelCapacity, 1);

    const float left = Cooldown(PanelTimer::ForkLiftCapacity);
    EXPECT_GT(left, 280.0f);
    // Waiting for the remaining time less one second ends just inside the cooldown; another 1.1 s
    // ends about 0.1 s past it, and the button must be back.
    RunFor(left - 1.0);
    EXPECT_FALSE(Shown(panel->btFreeItem1));
    RunFor(1.1);
    EXPECT_LE(Cooldown(PanelTimer::ForkLiftCapacity), 0.0f);
    EXPECT_TRUE(Shown(panel->btFreeItem1));
}

TEST_F(UIUpgradePanelTest, ALaterUnrelatedVideoGrantsNothingMore) {
    Ads(AdFill::Ready);
    UpgradeLevel(2, 0);
    Machine();
    OpenOn(2);
    UIUpgradeMachine& panel = TabPanel<UIUpgradeMachine>();
    ASSERT_TRUE(Tap(panel.btFreeItem2));
    RunFor(5.5);
    EXPECT_EQ(MachineIman::Instance->levelSpeed, 1);

    RunFor(2.0);
    // The end of this video raises the same rewarded event the panel listens to. The earlier
    // request was used up, so the speed level must stay at 1.
    ads->ShowRewarded("SomeOtherOffer");
    RunFor(5.5);
    EXPECT_EQ(MachineIman::Instance->levelSpeed, 1);
    EXPECT_EQ(MachineIman::Instance->levelEarnings, 0);
}

TEST_F(UIUpgradePanelTest, AVideoWithoutRewardGrantsNothingAndLeavesTheCooldown) {
    Ads(AdFill::Ready);
    UpgradeLevel(1, 0);
    OpenOn(0);
    UIUpgradeForkLift& panel = TabPanel<UIUpgradeForkLift>();
    ASSERT_TRUE(Tap(panel.btFreeItem2));
    // The failed end is raised by hand straight after the tap, without waiting for the video to
    // play.
    EventsManager::Instance->OnRewardedEnded(false);
    EXPECT_EQ(forkLift->levelSpeed, 0);
    EXPECT_LE(Cooldown(PanelTimer::ForkLiftSpeed), 0.0f);
    // The request must be dropped on failure too, or the next rewarded video from elsewhere would
    // grant this step.
    EXPECT_EQ(panel.freeItemPicked, 0);
}

TEST_F(UIUpgradePanelTest, WithoutAdvertsFreeButtonsShowInactiveAndATapAsksForNothing) {
    Ads(AdFill::None);
    UpgradeLevel(2, 100);
    Machine();
    OpenOn(0);
    UIUpgradeForkLift& forkLiftPanel = TabPanel<UIUpgradeForkLift>();
    RunFrames(1);
    // Two separate conditions are at work: the cooldown decides whether a free button is shown,
    // and a ready video decides whether it looks active.
    for (const Ref<Image>* free : {&forkLiftPanel.btFreeItem1, &forkLiftPanel.btFreeItem2}) {
        EXPECT_TRUE(Shown(*free)) << "its cooldown is over";
        EXPECT_EQ((*free)->sprite, forkLiftPanel.buyButtonInactive) << "but no video is ready";
    }
    UICanvasUpgrade& canvas = *world().FindObjectOfType<UICanvasUpgrade>();
    canvas.TapShredererMachine();
    RunFrames(1);
    UIUpgradeMachine& machinePanel = TabPanel<UIUpgradeMachine>();
    EXPECT_FALSE(Shown(machinePanel.btFreeItem1)) << "capacity is complete";
    EXPECT_TRUE(Shown(machinePanel.btFreeItem2));
    EXPECT_EQ(machinePanel.btFreeItem2->sprite, machinePanel.buyButtonInactive);
    // The handler is called directly, so it has to check for a video itself. Remembering the item
    // here would let a later reward grant a step nobody had watched a video for.
    forkLiftPanel.TapFreeItem1();
    EXPECT_EQ(forkLiftPanel.freeItemPicked, 0);
    EXPECT_EQ(network->showCount(AdKind::Rewarded), 0);
    EXPECT_TRUE(Shown(machinePanel.btBuyItem2)) << "buying goes on without adverts";
}

TEST_F(UIUpgradePanelTest, TheStatusLabelShowsTheMachinesPayEveryFrame) {
    Ads(AdFill::None);
    UpgradeLevel(2, 0);
    Machine();
    OpenOn(2);
    UIUpgradeMachine& panel = TabPanel<UIUpgradeMachine>();
    EXPECT_EQ(panel.textStatus->text(),
              "<size=20>Pays per vehicle</size>\n<color=#55FF28>$15</color>\n<size=20>Bonus per crushed vehicle</size>\n"
              "<color=#55FF28>$2</color>");
    // The multiplier is changed without any cash change, so the label can only pick it up from its
    // own refresh on the next frame: 15 times 2 is 30.
    controller->multiplier = 2;
    RunFrames(1);
    EXPECT_NE(panel.textStatus->text().find("$30"), std::string::npos);
}

TEST_F(UIUpgradePanelTest, LockedSubjectsShowOnlyTheirMessage) {
    struct Case {
        const char* name;
        int level;
        int option;
        bool workers;  // the level has hiring spots (it makes no difference)
        bool locked;
    };
    // The magnet machine opens at level 2 and the workers at level 3, while the crusher truck
    // stays locked even at level 6. The two worker cases at level 3 differ only in the hiring
    // spots and expect the same result.
    const Case cases[] = {
        {"magnet machine at level 1", 1, 2, false, true},
        {"magnet machine at level 2", 2, 2, false, false},
        {"workers before level 3", 2, 3, true, true},
        {"workers at level 3", 3, 3, true, false},
        {"workers at level 3, no hiring spot in the level", 3, 3, false, false},
        {"crusher truck not in the game", 6, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        if (c.workers) WorkersHirable();
        UpgradeLevel(c.level, 1'000'000);
        // The machine is placed at level 1 as well, so what locks its panel there is the level and
        // not a missing machine.
        Machine();
        OpenOn(c.option);
        // The panels have different types, so each branch is cast to the base they share.
        UIUpgradePanel& panel = c.option == 1   ? static_cast<UIUpgradePanel&>(TabPanel<UIUpgradeCrusher>())
                                : c.option == 2 ? static_cast<UIUpgradePanel&>(TabPanel<UIUpgradeMachine>())
                                                : static_cast<UIUpgradePanel&>(TabPanel<UIUpgradeWorkers>());
        EXPECT_EQ(Shown(panel.notUnlocked), c.locked);
        EXPECT_EQ(Shown(panel.item1), !c.locked);
        EXPECT_EQ(Shown(panel.item2), !c.locked);
        panel.TapBuyItem2();
        RunFrames(1);
        // An open panel may well sell the step at this price, so the cash is compared only for the
        // locked ones.
        if (c.locked) {
            EXPECT_EQ(controller->cash, 1'000'000) << "a locked panel sells nothing";
        }
    }
}

TEST_F(UIUpgradePanelTest, TheWorkersPanelBuysFromTheControllersTables) {
    WorkersHirable();
    // The cash equals the price of the first speed step, so the purchase goes through and leaves
    // 0.
    UpgradeLevel(3, 500);
    OpenOn(3);
    UIUpgradeWorkers& panel = TabPanel<UIUpgradeWorkers>();
    EXPECT_EQ(panel.textItem1->text(), "Increase capacity to 6 vehicles");
    EXPECT_EQ(panel.btPriceItem2->text(), "BUY\n$500");
    panel.TapBuyItem2();
    // The workers' level is kept on the controller, not on a vehicle or machine, and is stored
    // under the same name.
    EXPECT_EQ(controller->levelWorkersSpeed, 1);
    EXPECT_EQ(controller->cash, 0);
    EXPECT_EQ(world().preferences().GetInt("levelWorkersSpeed", 0), 1);
}

TEST_F(UIUpgradePanelTest, TheBigForkLiftOffersAFreeStepAgainWithTheNextVideo) {
    // The list is indexed by item: place 0 is unused, item 1 is capacity and item 2 is speed.
    FakeSubject& big = Provide(services().Subject(EventsManager::VehicleType::BigForkLift), {{}, UpgradeStat::Capacity, UpgradeStat::Speed});
    big.prices = {0, 100, 100, 0};
    // Stored before the level is built, so that the forklift tab shows the big forklift's panel.
    world().preferences().SetInt("isTruckBigForkLiftOn", 1);
    Ads(AdFill::Ready);
    UpgradeLevel(1, 0);
    OpenOn(0);
    UIUpgradeBigForkLift& panel = TabPanel<UIUpgradeBigForkLift>();
    ASSERT_TRUE(Shown(panel.item1));
    ASSERT_TRUE(Tap(panel.btFreeItem1));
    EXPECT_EQ(network->shownPlacements().back(), "BigForkLiftCapacity");
    RunFor(5.5);
    ASSERT_EQ(big.upgrades.size(), 1u);
    EXPECT_EQ(big.upgrades[0], std::make_pair(1, true));
    // Time for the next video to load; the button depends on that alone here, as this panel keeps
    // no cooldown.
    RunFor(2.0);
    EXPECT_TRUE(Shown(panel.btFreeItem1)) << "no cooldown on the big forklift";
    ASSERT_TRUE(Tap(panel.btFreeItem1));
    RunFor(5.5);
    // The second video grants a second step, which shows that the request was cleared after the
    // first and could be made again.
    EXPECT_EQ(big.upgrades.size(), 2u);
}

}  // namespace
}  // namespace wl
