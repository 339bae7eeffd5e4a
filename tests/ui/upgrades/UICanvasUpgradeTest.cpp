/*
 * Checks the upgrades canvas as a whole: its slide in and out, its close button, its four tabs and
 * the tab it remembers. The canvas opens when the player enters the upgrades pad and closes on
 * that pad's exit event, which its close button also raises once the slide is over. A log
 * component records the exits, so tests can compare how many were raised and when. The last tab is
 * kept in the shared services, which outlive the canvas.
 */
#include "ui/UICanvasUpgrade.h"

#include "UpgradeFixture.h"

#include <gmock/gmock.h>

namespace wl {
namespace {

using ::testing::ElementsAre;
using TriggerMachineType = EventsManager::TriggerMachineType;

// Keeps each exit as a plain number in order of arrival; the upgrades pad comes out as 0.
class ExitLog : public Component {
public:
    std::vector<int> exits;
    void Start() override { EventsManager::Instance->ActionTriggerMachinesUpgradesExit.Subscribe(this, &ExitLog::OnExit); }
    void OnDestroy() override {
        // At teardown the events manager may be destroyed before this component, so it is checked
        // before unsubscribing.
        if (EventsManager::Instance) EventsManager::Instance->ActionTriggerMachinesUpgradesExit.Unsubscribe(this, &ExitLog::OnExit);
    }
    void OnExit(TriggerMachineType type) { exits.push_back(static_cast<int>(type)); }
};

class UICanvasUpgradeTest : public test::UpgradeFixture {
protected:
    UICanvasUpgradeTest() {
        Ads(AdFill::Ready);
        UpgradeLevel(2, 0);
        Machine();
        log = &Spawn<ExitLog>("ExitLog");
        // This frame lets the log's Start subscribe; an exit raised before it would go unrecorded.
        RunFrames(1);
    }
    static float Height(UICanvasUpgrade& canvas) { return canvas.container->anchoredPosition().y; }
    bool CanvasAlive() { return world().FindObjectOfType<UICanvasUpgrade>() != nullptr; }

    ExitLog* log = nullptr;
};

TEST_F(UICanvasUpgradeTest, TheSheetSlidesUpOnOpeningAndDownBeforeItGoes) {
    UICanvasUpgrade& canvas = OpenUpgrades();
    EXPECT_LT(Height(canvas), -500.0f) << "it rises from below the screen";
    RunFor(0.45);
    // The sheet rests at -30, so a height below that later in the test means it is sliding out.
    EXPECT_FLOAT_EQ(Height(canvas), -30.0f);

    Exit(TriggerMachineType::Smasher);
    RunFor(0.5);
    EXPECT_TRUE(CanvasAlive()) << "another pad's exit is not ours";

    Exit(TriggerMachineType::Upgrades);
    RunFor(0.2);
    EXPECT_TRUE(CanvasAlive());
    EXPECT_LT(Height(canvas), -30.0f);
    // At 0.2 s the sheet is still on its way down; by 0.35 s in all it must have gone.
    RunFor(0.15);
    EXPECT_FALSE(CanvasAlive());
    EXPECT_EQ(network->showCount(AdKind::Interstitial), 1) << "closing asks for an interstitial";
}

TEST_F(UICanvasUpgradeTest, TheCloseButtonActsAsLeavingThePadAndClosesTheMachineCanvasToo) {
    Enter<UIMachineCrusher>(TriggerMachineType::Smasher);
    UICanvasUpgrade& canvas = OpenUpgrades();
    RunFor(0.5);
    canvas.TapClose();
    // A second close request during the slide must not restart it or ask for another advert.
    Exit(TriggerMachineType::Upgrades);  // stepping off while it slides changes nothing
    RunFor(0.35);
    EXPECT_TRUE(CanvasAlive()) << "the close slide takes 0.4 s";
    // Just before the slide ends there is at most the player's own exit. The button's exit must
    // not have been raised yet; it shows up in the check after the next 0.1 s.
    EXPECT_TRUE(log->exits.empty() || log->exits == std::vector<int>{0});
    RunFor(0.1);
    EXPECT_FALSE(CanvasAlive());
    EXPECT_THAT(log->exits, ElementsAre(0, 0)) << "the player's exit, then the one the button raised";
    EXPECT_EQ(network->showCount(AdKind::Interstitial), 1) << "one close, one interstitial";
    RunFor(0.5);
    EXPECT_EQ(world().FindObjectOfType<UIMachineCrusher>(), nullptr) << "the machine canvas closes on any exit";
}

TEST_F(UICanvasUpgradeTest, TabsSwitchPanelsAndTheCanvasReopensOnTheLastOne) {
    UICanvasUpgrade* canvas = &OpenUpgrades();
    EXPECT_EQ(canvas->textTitle->text(), "UPGRADE FORKLIFT TRUCK");
    EXPECT_TRUE(Shown(canvas->UpgradeForkLift));
    EXPECT_EQ(canvas->btForkLift->sprite, canvas->buttonActive);
    EXPECT_FALSE(canvas->UpgradeCrusherMachine->activeSelf());
    EXPECT_EQ(world().FindObjectOfType<UIUpgradeMachine>(), nullptr) << "a tab starts only when first shown";

    struct Case {
        void (UICanvasUpgrade::*tap)();
        int option;
        const char* title;
    };
    // The forklift title depends on how the tab is reached: opening the canvas shows "UPGRADE
    // FORKLIFT TRUCK", tapping its tab shows "UPGRADE FORKLIFT".
    const Case cases[] = {{&UICanvasUpgrade::TapShredererMachine, 2, "UPGRADE CRUSHER MACHINE"},
                          {&UICanvasUpgrade::TapWorkerForklift, 3, "UPGRADE WORKER FORKLIFT"},
                          {&UICanvasUpgrade::TapShrederer, 1, "UPGRADE CRUSHER TRUCK"},
                          {&UICanvasUpgrade::TapForkLift, 0, "UPGRADE FORKLIFT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        (canvas->*c.tap)();
        RunFrames(1);
        EXPECT_EQ(services().panels.lastOption, c.option);
        EXPECT_EQ(canvas->textTitle->text(), c.title);
        // Panels and buttons are listed by option number, so index i can be compared with the
        // option directly. A button put in the wrong place would fail although the canvas is
        // right.
        const Ref<GameObject> panels[] = {canvas->UpgradeForkLift, canvas->UpgradeCrusher, canvas->UpgradeCrusherMachine, canvas->UpgradeWorkers};
        const Ref<Image> buttons[] = {canvas->btForkLift, canvas->btCrusher, canvas->btCrusherMachine, canvas->btWorkers};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(panels[i]->activeSelf(), i == c.option);
            EXPECT_EQ(buttons[i]->sprite, i == c.option ? canvas->buttonActive : canvas->buttonInactive);
        }
    }

    canvas->TapShredererMachine();
    Exit(TriggerMachineType::Upgrades);
    // Half a second lets the first canvas slide out and go before another is opened.
    RunFor(0.5);
    canvas = &OpenUpgrades();
    EXPECT_EQ(canvas->textTitle->text(), "UPGRADE CRUSHER MACHINE") << "the opening title of the last tab";
    EXPECT_TRUE(canvas->UpgradeCrusherMachine->activeSelf());
}

TEST_F(UICanvasUpgradeTest, AHiddenTabThatWasShownStillFollowsTheCash) {
    UICanvasUpgrade& canvas = OpenUpgrades();
    // The panel starts when its tab is first shown, so this frame has to come before switching
    // away.
    RunFrames(1);
    UIUpgradeForkLift& forkLiftPanel = TabPanel<UIUpgradeForkLift>();
    canvas.TapShredererMachine();
    RunFrames(1);
    EXPECT_EQ(forkLiftPanel.btBuyItem1->sprite, forkLiftPanel.buyButtonInactive);
    // No frame runs before the next check, so the hidden panel has to refresh inside the cash
    // change itself. 5 is the price of the first capacity step.
    controller->AddCashFast(5);
    EXPECT_EQ(forkLiftPanel.btBuyItem1->sprite, forkLiftPanel.buyButtonActive);
}

TEST_F(UICanvasUpgradeTest, TheContainerIsKeptActive) {
    UICanvasUpgrade& canvas = OpenUpgrades();
    canvas.container->gameObject().SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(canvas.container->gameObject().activeSelf());
}

}  // namespace
}  // namespace wl
