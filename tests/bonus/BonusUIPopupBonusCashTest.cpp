/*
 * Checks the cash popups and the completion panel that pay the player for watching an advert video
 * or for collecting without one. A fake advert service records which placement was requested but
 * never answers by itself; the test plays the outcome by raising OnRewardedEnded. Payment is then
 * read from the controller's cash and from a log of cash-taken events, and leaving the panel is
 * detected by scene loaders that note their name.
 */
#include "bonus/BonusUIPopupBonusCash.h"

#include "bonus/BonusFixture.h"
#include "bonus/BonusUICompleted.h"
#include "core/AdvertPlayer.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <vector>

namespace wl {
namespace {

// The advert manager as the popups see it: ready or not, and the placements asked for.
class FakeAdverts : public Component, public AdvertPlayer {
public:
    // Tests change this before a panel is spawned, because it decides which buttons the panel
    // starts with.
    bool ready = true;
    std::vector<std::string> shown;

    bool IsRewardedReady() const override { return ready; }
    // Nothing is played or rewarded here, so a test that needs a result must raise OnRewardedEnded
    // itself.
    void ShowRewarded(std::string_view placement) override { shown.emplace_back(placement); }
    void ShowInterstitial() override {}
    void ShowBanner() override {}
    void Awake() override {
        // The advert manager is a boot-scene service: it outlives the scene loads a test makes.
        gameObject().DontDestroyOnLoad();
        GameServices::Of(world()).adverts.Set(*this, *this);
    }
    // Withdraws the entry made in Awake, so the service slot does not outlive this component.
    void OnDestroy() override { GameServices::Of(world()).adverts.Clear(*this); }
};

class BonusPopupsTest : public test::BonusFixture {
protected:
    BonusPopupsTest() {
        adverts = &Spawn<FakeAdverts>("Ads");
        cashLog = &Spawn<test::CashTakenLog>("CashTaken");
    }
    int cashTaken() const { return cashLog->taken; }

    // Every popup gets its own pair of buttons, so two open at once do not switch each other's.
    BonusUIPopupBonusCash& Popup() {
        GameObject& video = world().CreateObject("BtDouble");
        GameObject& collect = world().CreateObject("BtCollect");
        return Spawn<BonusUIPopupBonusCash>("Popup", [&](BonusUIPopupBonusCash& p) {
            p.btDouble = &video;
            p.btCollect = &collect;
        });
    }

    FakeAdverts* adverts = nullptr;
    test::CashTakenLog* cashLog = nullptr;
};

TEST_F(BonusPopupsTest, TwoOpenPopupsBothPayOnOneVideo) {
    // The refs turn false when their popup is destroyed, which is how the test sees that both have
    // closed.
    Ref<BonusUIPopupBonusCash> first(&Popup());
    Ref<BonusUIPopupBonusCash> second(&Popup());
    RunFrames(1);
    const int before = controller->cash;
    first->TapDouble();
    EXPECT_EQ(adverts->shown, std::vector<std::string>{"BonusCashInGame"});
    EventsManager::Instance->OnRewardedEnded(true);
    RunFrames(1);
    // Both popups react to the one shared event with 100 each, although a single video was
    // requested.
    EXPECT_EQ(controller->cash, before + 200);
    EXPECT_EQ(cashTaken(), 2);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(BonusPopupsTest, WithoutAVideoOnlyCollectShowsAtOnceAndPaysFifty) {
    adverts->ready = false;
    BonusUIPopupBonusCash& popup = Popup();
    RunFrames(1);
    EXPECT_TRUE(popup.btCollect->activeSelf());
    EXPECT_FALSE(popup.btDouble->activeSelf());
    const int before = controller->cash;
    popup.TapCollect();
    popup.TapCollect();  // a second tap in the same frame
    RunFrames(1);
    // Had the second tap counted, the gain would be 100 and two events would have been logged.
    EXPECT_EQ(controller->cash, before + 50);
    EXPECT_EQ(cashTaken(), 1);
}

TEST_F(BonusPopupsTest, WithAVideoCollectWaitsTwoSecondsAndAFailedVideoChangesNothing) {
    BonusUIPopupBonusCash& popup = Popup();
    RunFrames(1);
    EXPECT_FALSE(popup.btCollect->activeSelf());
    RunFor(2.05);
    EXPECT_TRUE(popup.btCollect->activeSelf());
    // The false result reaches the open popup through the same event as a success, yet must not
    // pay.
    EventsManager::Instance->OnRewardedEnded(false);
    RunFrames(1);
    EXPECT_EQ(cashTaken(), 0);
}

TEST_F(BonusPopupsTest, CompletionNextReturnsToTheLevelTheBonusWasEnteredFrom) {
    struct Case {
        std::optional<int> stored;
        const char* scene;
    };
    // A fresh game never wrote "lastScene" and plays the first level; a broken value stays in the list.
    const Case cases[] = {{std::nullopt, "Level01"}, {3, "Level04a"}, {99, "Level03a"}};
    // The case without a stored value has to stay first, since later passes write the preference
    // in the same world.
    for (const Case& c : cases) {
        std::string loaded;
        // Another scene would leave the string empty and fail the check. Scene names must differ
        // between cases, because a loader keeps a reference to its own pass's string.
        world().scenes().Register(c.scene, [&loaded, name = std::string(c.scene)](World&) { loaded = name; });
        if (c.stored) world().preferences().SetInt("lastScene", *c.stored);
        adverts->ready = false;
        RectTransform& next = RectTransform::Create(world(), "BtNext");
        BonusUICompleted& completed =
            Spawn<BonusUICompleted>("Completed", [&](BonusUICompleted& u) { u.btNext = &next; });
        RunFrames(1);
        EXPECT_TRUE(next.gameObject().activeSelf()) << "without a video Next shows at once";
        completed.TapNext();
        RunFrames(2);
        EXPECT_EQ(loaded, c.scene);
    }
}

TEST_F(BonusPopupsTest, CompletionVideoPaysTwoHundredOnceThenGoesOn) {
    std::string loaded;
    world().scenes().Register("Level01", [&loaded](World&) { loaded = "Level01"; });
    GameObject& extra = world().CreateObject("BtExtra");
    BonusUICompleted& completed =
        Spawn<BonusUICompleted>("Completed", [&](BonusUICompleted& u) { u.btExtra = &extra; });
    RunFrames(1);
    EXPECT_TRUE(extra.activeSelf());
    const int before = controller->cash;
    completed.TapWatch();
    EXPECT_EQ(adverts->shown, std::vector<std::string>{"BonusRewardCash"});
    EventsManager::Instance->OnRewardedEnded(true);
    // A repeated result arrives while the panel is waiting to leave, and the cash must still rise
    // by 200 rather than 400.
    EventsManager::Instance->OnRewardedEnded(true);
    EXPECT_EQ(controller->cash, before + 200);
    // The move to the next scene is delayed after the reward, so it is looked for after 0.6 s and
    // not at once.
    RunFor(0.6);
    EXPECT_EQ(loaded, "Level01");
}

}  // namespace
}  // namespace wl
