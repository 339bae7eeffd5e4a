/*
 * Drives the small and big cash gifts, the double-money offer and the announcement popup through a
 * ticking world. A test creates a controller, opens a popup through Res or from its template, runs
 * frames or seconds, taps, and then reads the controller's cash or multiplier. The advert log says
 * whether a video is ready and records the placement asked for, while the test raises the video's
 * end itself and so picks the outcome. Closing is checked by looking the popup up again one frame
 * later.
 */
#include "content/ui/PopupTemplates.h"
#include "core/Res.h"
#include "ui/UIDoubleMoneyNotif.h"
#include "ui/UIDoubleMoneyOffer.h"
#include "ui/UIPopup.h"
#include "ui/UIPopupBigCash.h"
#include "ui/UIPopupSmallCash.h"
#include "ui/hud/HudFixture.h"

namespace wl::test {
namespace {

class CashPopupsTest : public HudFixture {
protected:
    CashPopupsTest() {
        RegisterPopupTemplates(world());
        Spawn<Res>("Res");
        ads = &Spawn<AdvertLog>("Ads");
    }
    // An object already marked for destruction counts as gone, so a popup that has closed itself
    // is not mistaken for an open one.
    template <typename T>
    T* Find() {
        T* found = world().FindObjectOfType<T>();
        return found && !found->gameObject().isBeingDestroyed() ? found : nullptr;
    }
    // The member pointer picks which opening method of Res is called. One frame then runs before
    // the popup is looked up and handed to the test.
    template <typename T>
    T& Open(void (Res::*open)()) {
        (Res::Instance.Get()->*open)();
        RunFrames(1);
        T* popup = Find<T>();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    void VideoEnds(bool rewarded) {
        EventsManager::Instance->OnRewardedEnded(rewarded);
        RunFrames(1);
    }
    AdvertLog* ads = nullptr;
};

TEST_F(CashPopupsTest, WithoutAVideoOnlyCollectShowsAtOnceAndPaysTheGift) {
    ads->ready = false;
    struct Case {
        void (Res::*open)();
        int gift;
    };
    // A new controller per case lets the cash be compared with the gift alone, 250 and then 500,
    // not with a running total.
    for (const Case& c : {Case{&Res::ShowUIPopupSmallCash, 250}, Case{&Res::ShowUIPopupBigCash, 500}}) {
        GameController& controller = Controller();
        (Res::Instance.Get()->*c.open)();
        RunFrames(1);
        UIPopupCash* popup = Find<UIPopupCash>();
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->btDouble->activeSelf());
        EXPECT_TRUE(popup->btCollect->activeSelf());
        popup->TapCollect();
        // No frame runs between the two taps, so the popup itself has to refuse the second one.
        // Paying on both would give 500 instead of 250.
        popup->TapCollect();
        RunFrames(1);
        EXPECT_EQ(controller.cash, c.gift) << "paid once";
        EXPECT_EQ(Find<UIPopupCash>(), nullptr);
        // The old controller must be gone before the next case creates its own.
        world().Destroy(controller.gameObject());
        RunFrames(1);
    }
}

TEST_F(CashPopupsTest, WithAVideoCollectWaitsThreeSecondsAndARewardedVideoPaysDouble) {
    GameController& controller = Controller();
    UIPopupSmallCash& popup = Open<UIPopupSmallCash>(&Res::ShowUIPopupSmallCash);
    EXPECT_TRUE(popup.btDouble->activeSelf());
    EXPECT_FALSE(popup.btCollect->activeSelf());
    // 2.9 s stops just short of the three-second wait and the next 0.2 s passes it at 3.1 s, which
    // leaves room for frame steps on both sides.
    RunFor(2.9);
    EXPECT_FALSE(popup.btCollect->activeSelf());
    RunFor(0.2);
    EXPECT_TRUE(popup.btCollect->activeSelf());

    popup.TapDouble();
    EXPECT_EQ(ads->shown, std::vector<std::string>{"PrizeSmallCash"});
    VideoEnds(false);
    ASSERT_NE(Find<UIPopupSmallCash>(), nullptr) << "a failed video leaves the popup as it was";
    EXPECT_EQ(controller.cash, 0);
    // The same popup accepts a later reward after the failed video: twice the gift of 250 is 500.
    VideoEnds(true);
    EXPECT_EQ(controller.cash, 500);
    EXPECT_EQ(Find<UIPopupSmallCash>(), nullptr);
    VideoEnds(true);
    EXPECT_EQ(controller.cash, 500) << "a popup that has gone grants nothing";
}

TEST_F(CashPopupsTest, TheFreeDoubleComesAfterFourSecondsAndMultipliersAreSetNotAdded) {
    GameController& controller = Controller();
    UIDoubleMoneyNotif& first = Open<UIDoubleMoneyNotif>(&Res::PopupDoubleMoney);
    EXPECT_TRUE(first.bt3X->activeSelf());
    RunFor(3.9);
    EXPECT_FALSE(first.bt2X->activeSelf());
    RunFor(0.2);
    EXPECT_TRUE(first.bt2X->activeSelf());
    first.TapRewarded();
    EXPECT_EQ(ads->shown, std::vector<std::string>{"Earnings3x"});
    VideoEnds(true);
    EXPECT_EQ(controller.multiplier, 3);

    UIDoubleMoneyNotif& second = Open<UIDoubleMoneyNotif>(&Res::PopupDoubleMoney);
    RunFor(4.1);
    // The multiplier is 3 from the first popup. Setting it gives 2, whereas adding would give 5
    // and multiplying 6.
    second.Tap2X();
    RunFrames(1);
    EXPECT_EQ(controller.multiplier, 2);
    EXPECT_EQ(Find<UIDoubleMoneyNotif>(), nullptr);
}

TEST_F(CashPopupsTest, TheHudOffersDoubleMoneyOnceFromLevelThreeWhileAVideoIsReady) {
    struct Case {
        int level;
        bool ready;
        bool offered;
    };
    // Level 2 fails although a video is ready, level 3 fails without one, and the offer comes when
    // both conditions hold.
    for (const Case& c : {Case{2, true, false}, Case{3, false, false}, Case{3, true, true}}) {
        ads->ready = c.ready;
        GameController& controller = Controller(0, 0, c.level);
        Spawn<UIDoubleMoneyOffer>("Offer");
        // Stops one second before the settling time; the further 2 s end one second after it.
        RunFor(UIDoubleMoneyOffer::kSettle - 1);
        EXPECT_EQ(Find<UIDoubleMoneyNotif>(), nullptr) << "not before the level has settled";
        RunFor(2);
        UIDoubleMoneyNotif* offer = Find<UIDoubleMoneyNotif>();
        EXPECT_EQ(offer != nullptr, c.offered) << "level " << c.level;
        if (offer) {
            offer->Tap2X();
            RunFor(30);
            EXPECT_EQ(Find<UIDoubleMoneyNotif>(), nullptr) << "once per level scene";
        }
        world().Destroy(world().FindObjectOfType<UIDoubleMoneyOffer>()->gameObject());
        world().Destroy(controller.gameObject());
        RunFrames(1);
    }
}

TEST_F(CashPopupsTest, AnnouncementsPopInAndCloseOnTheirButton) {
    Controller();
    // Instantiated straight from its template, not through a Res method like the other popups
    // here.
    world().Instantiate(kPopupImanTemplate);
    RunFrames(1);
    UIPopup* popup = Find<UIPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(GameServices::Of(world()).IsModalShown());
    RunFor(0.5);
    EXPECT_FLOAT_EQ(popup->container->transform().localScale().x, 1.0f);
    popup->TapAwesome();
    RunFrames(1);
    EXPECT_EQ(Find<UIPopup>(), nullptr);
    EXPECT_FALSE(GameServices::Of(world()).IsModalShown());
}

}  // namespace
}  // namespace wl::test
