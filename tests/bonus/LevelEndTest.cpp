// The end of a level: the map zone, the level map's nodes and travel, the completion panel's
// payout, the bonus entrance's offer and the bonus panel's rotation.

#include "ui/hud/HudFixture.h"

#include "bonus/BonusLevel.h"
#include "bonus/MapZone.h"
#include "bonus/UIBonus.h"
#include "bonus/UICompleted.h"
#include "bonus/UIGameMap.h"
#include "bonus/UIGameMapSaga.h"
#include "content/ui/LevelEndTemplates.h"
#include "core/Res.h"
#include "platform/physics/Collider.h"
#include "platform/ui/ScrollRect.h"

#include <gmock/gmock.h>

namespace wl::test {
namespace {

using ::testing::HasSubstr;

class LevelEndTest : public HudFixture {
protected:
    LevelEndTest() {
        RegisterLevelEndTemplates(world());
        // Travel loads the next level scene; an empty one is enough here.
        for (const std::string& name : GameController::levelNames) world().scenes().Register(name, [](World&) {});
        adverts = &Spawn<AdvertStandIn>("Adverts");
        Spawn<Res>("Res");
    }

    /// The player's collider, for walking into zones.
    Collider& Player() {
        // Every call makes another player object, so a test that enters a zone repeatedly keeps
        // the returned collider. Zones recognise the player by the tag.
        GameObject& player = world().CreateObject("Player");
        player.tag = "MainCharacter";
        return player.AddComponent<Collider>(ColliderDef{.isTrigger = true});
    }

    // Instantiates a registered template and returns the requested component from its root. The
    // frame in between lets the panel fill its texts and buttons before a test reads them.
    template <typename T>
    T& Open(const char* path) {
        GameObject* root = world().Instantiate(path);
        EXPECT_NE(root, nullptr) << path;
        RunFrames(1);
        return *root->GetComponent<T>();
    }

    // An unset or destroyed reference counts as hidden, so a panel may lack a part without the
    // check failing on it.
    static bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

    AdvertStandIn* adverts = nullptr;
};

// ---- the level map --------------------------------------------------------------------------

TEST_F(LevelEndTest, MapNodesShowPassedCurrentNextAndLockedLevelsAndScrollToTheNext) {
    Controller();
    world().preferences().SetInt("lastScene", 2);
    UIGameMap& map = Open<UIGameMap>(kGameMapTemplate);
    // The extra node after the last scene stands for starting over at the first one.
    ASSERT_EQ(map.listSagas.size(), GameController::levelNames.size() + 1);
    for (int i = 0; i < static_cast<int>(map.listSagas.size()); ++i) {
        const UIGameMapSaga& node = *map.listSagas[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(node.levelID, i);
        // With scene 2 stored, nodes 0 and 1 are passed, 2 is current, 3 can be played, and from 4
        // on they are dimmed and have no level bubble.
        EXPECT_EQ(Shown(node.clear), i < 2);
        EXPECT_EQ(Shown(node.current), i == 2);
        EXPECT_EQ(Shown(node.btPlay), i == 3);
        EXPECT_EQ(Shown(node.lvlBubble), i <= 3);
        EXPECT_EQ(node.imgDiorama->color == UIGameMapSaga::kDimmed, i >= 4);
    }
    const std::optional<glm::vec2> target = map.SnapTarget(3);
    ASSERT_TRUE(target);
    // The scroll is animated, so the panel is compared with its target after 1.2 s and not on
    // opening.
    RunFor(1.2);
    EXPECT_NEAR(map.contentPanel->anchoredPosition().y, target->y, 0.5f);
    // The node stands 500 units above the scroll view's centre once the scroll is over.
    const glm::vec3 node = map.scrollRect->transform().InverseTransformPoint(map.listSagas[3]->transform().position());
    EXPECT_NEAR(node.y, 500.0f, 1.0f);
}

TEST_F(LevelEndTest, AfterTheLastSceneTheMapOffersTheFirstAgainAndTravelWrapsToIt) {
    Controller();
    // Index 7 is the last of the eight scenes, which makes the extra node, index 8, the next one.
    world().preferences().SetInt("lastScene", 7);
    UIGameMap& map = Open<UIGameMap>(kGameMapTemplate);
    ASSERT_TRUE(map.SnapTarget(8));
    UIGameMapSaga& wrap = *map.listSagas[8];
    EXPECT_TRUE(Shown(wrap.btPlay));
    EXPECT_EQ(wrap.txLevel->text(), "Lv 1");
    wrap.TapTravel();
    wrap.TapTravel();  // a second tap before the scene changes moves on no further
    // Travel stores the scene index wrapped to 0, not 8; the -1 default would reveal a value that
    // was never written.
    EXPECT_EQ(world().preferences().GetInt("lastScene", -1), 0);
    // The level number keeps counting although the scene wraps: it goes from 1 to 2, and a second
    // counted tap would have made it 3.
    EXPECT_EQ(world().preferences().GetInt("level", 0), 2);
    EXPECT_EQ(adverts->interstitials, 1);
}

// ---- the map zone ---------------------------------------------------------------------------

TEST_F(LevelEndTest, TheMapZoneOpensTheMapOncePerEntryAfterTheLevelIsComplete) {
    Controller();
    adverts->ready = false;
    MapZone& zone = Spawn<MapZone>("MapZone");
    Collider& player = Player();
    // Entering before ShowMapZone has been called must have no effect.
    zone.OnTriggerEnter(player);
    EXPECT_EQ(world().FindObjectOfType<UIGameMap>(), nullptr) << "the level is not complete yet";

    zone.ShowMapZone();
    zone.OnTriggerEnter(player);
    // A repeated entry while the map is open must not stack a second one on top.
    zone.OnTriggerEnter(player);
    RunFrames(1);
    // Counts maps instead of finding one, since a search would not reveal a duplicate. Maps
    // already being destroyed are left out.
    int maps = 0;
    for (const auto& object : world().objects())
        maps += object->GetComponent<UIGameMap>() && !object->isBeingDestroyed();
    EXPECT_EQ(maps, 1);
    world().FindObjectOfType<UIGameMap>()->TapClose();
    RunFrames(1);
    // Closing the map has to clear this flag, otherwise the next entry would be ignored.
    EXPECT_FALSE(zone.isShowingGameMap);
    zone.OnTriggerEnter(player);
    RunFrames(1);
    EXPECT_NE(world().FindObjectOfType<UIGameMap>(), nullptr);
}

TEST_F(LevelEndTest, VehiclesStillInTheMachinesOpenTheCompletionPanelInsteadOfTheMap) {
    Controller();
    StandIn& smasher = Spawn<StandIn>("Smasher");
    GameServices::Of(world()).Subject(EventsManager::TriggerMachineType::Smasher).Set(smasher, smasher);
    smasher.waitingVehicles = 2;
    MapZone& zone = Spawn<MapZone>("MapZone", [](MapZone& z) { z.completedPanel = kCompletedTemplate; });
    zone.ShowMapZone();
    // The zone is already enabled, so the waiting vehicles alone decide that the completion panel
    // takes the map's place.
    zone.OnTriggerEnter(Player());
    RunFrames(1);
    EXPECT_NE(world().FindObjectOfType<UICompleted>(), nullptr);
    EXPECT_EQ(world().FindObjectOfType<UIGameMap>(), nullptr);
}

// ---- the completion panel -------------------------------------------------------------------

TEST_F(LevelEndTest, TheCompletionPanelPaysTwiceTheBonusOfTheWaitingVehiclesForAVideo) {
    GameController& game = Controller(100);
    StandIn& smasher = Spawn<StandIn>("Smasher");
    GameServices::Of(world()).Subject(EventsManager::TriggerMachineType::Smasher).Set(smasher, smasher);
    // Three vehicles at 10 each give 30, and the video doubles that to the 60 shown in both texts.
    smasher.waitingVehicles = 3;
    smasher.bonusEarnings = 10;
    UICompleted& panel = Open<UICompleted>(kCompletedTemplate);

    EXPECT_EQ(panel.textDay->text(), "LEVEL 1\n COMPLETED!");
    EXPECT_THAT(panel.textExtra->text(), HasSubstr("You left 3 vehicles"));
    EXPECT_EQ(panel.textVehicles->text(), "3");
    EXPECT_EQ(panel.textCash->text(), "60");
    EXPECT_EQ(panel.textCashButton->text(), "+$60");
    EXPECT_TRUE(Shown(panel.containerMsg));
    // Next is held back while there is a reward to offer, so the video button is seen first.
    EXPECT_FALSE(panel.btNext->gameObject().activeSelf()) << "Next comes after 5 s";

    panel.TapWatch();
    EXPECT_THAT(adverts->shown, ::testing::ElementsAre("BonusCash"));
    EventsManager::Instance->OnRewardedEnded(true);
    EventsManager::Instance->OnRewardedEnded(true);  // a second video pays nothing more
    // The starting 100 plus 60 gives 160; paying for the second result too would give 220.
    EXPECT_EQ(game.cash, 160);
    // The two waits bracket the delay: after 0.4 s the level is unchanged, and after 0.6 s it has
    // advanced.
    RunFor(0.4);
    EXPECT_EQ(world().preferences().GetInt("level", 0), 1);
    RunFor(0.2);
    EXPECT_EQ(world().preferences().GetInt("level", 0), 2) << "on to the next level 0.5 s after the reward";
}

TEST_F(LevelEndTest, WithNothingWaitingOnlyNextShowsAtOnce) {
    Controller();
    UICompleted& panel = Open<UICompleted>(kCompletedTemplate);
    EXPECT_TRUE(panel.btNext->gameObject().activeSelf());
    EXPECT_FALSE(Shown(panel.containerMsg));
    EXPECT_FALSE(Shown(panel.btExtra));
    panel.TapNext();
    // With no stored scene the player counts as being on scene 0, so Next stores 1.
    EXPECT_EQ(world().preferences().GetInt("lastScene", -1), 1);
}

// ---- the bonus entrance and panel -----------------------------------------------------------

TEST_F(LevelEndTest, TheBonusEntranceShowsWhileABonusMayBeOffered) {
    // The first three fields and alwaysShow are inputs, and offered is the expected answer. The
    // current level is 7 in every case, so a latestBonusLevel of 7 means a bonus was already
    // started here.
    struct Case {
        bool ready;
        int latestBonusLevel;
        int contBonusLevel;
        bool alwaysShow;
        bool offered;
    };
    // The ready video and the level number override alwaysShow, as the last two cases show; it
    // lifts just the requirement of two levels since the last bonus.
    const Case cases[] = {
        {true, 0, 2, false, true},   // two levels since the last bonus
        {true, 0, 1, false, false},  // only one
        {true, 0, 1, true, true},    // an entrance that always offers
        {false, 0, 5, true, false},  // no video ready
        {true, 7, 5, true, false},   // a bonus was started at this level number already
    };
    for (const Case& c : cases) {
        // Resetting throws away what the fixture spawned, so the event bus and the adverts are
        // made again and the adverts pointer is renewed.
        ResetWorld({});
        Spawn<EventsManager>("EventsManager");
        adverts = &Spawn<AdvertStandIn>("Adverts");
        adverts->ready = c.ready;
        // Both values are stored before the controller is created, so it starts out with them.
        world().preferences().SetInt("contBonusLevel", c.contBonusLevel);
        world().preferences().SetInt("latestBonusLevelPlayer", c.latestBonusLevel);
        Controller(0, 0, 7);
        GameObject& shown = world().CreateObject("Gate");
        BonusLevel& entrance = Spawn<BonusLevel>("Entrance", [&](BonusLevel& b) {
            b.container = &shown;
            b.alwaysShow = c.alwaysShow;
        });
        RunFrames(2);
        EXPECT_EQ(entrance.IsOffered(), c.offered) << c.contBonusLevel << " " << c.latestBonusLevel;
        // The container's visibility must agree with IsOffered, since the container is the part
        // the player sees.
        EXPECT_EQ(shown.activeSelf(), c.offered);
    }
}

TEST_F(LevelEndTest, StartingABonusAdvancesTheRotationAndUsesTheFreePlayOnce) {
    // Empty scenes under these names are enough for the panel to find its destination and leave
    // for it.
    for (const char* name : {"BonusFastStack", "BonusBulldozerA", "BonusFastStack2"})
        world().scenes().Register(name, [](World&) {});
    Controller(0, 0, 4);
    // The rotation has three entries, so index 2 selects the third, BonusFastStack2, and puts the
    // wrap within reach of one start.
    world().preferences().SetInt("currentBonus", 2);
    UIBonus& panel = Open<UIBonus>(kCanvasBonusTemplate);
    panel.ManualStart(BonusLevel::BonusGame::GameSort);
    // Nothing has recorded a free play yet, so the free button replaces the video button.
    EXPECT_TRUE(Shown(panel.btPlayFree));
    EXPECT_FALSE(Shown(panel.btPlayVideo));
    panel.TapGetFree();
    RunFor(0.6);
    EXPECT_EQ(world().sceneName(), "BonusFastStack2");
    // The next index is 2 + 1 = 3, which wraps to 0.
    EXPECT_EQ(world().preferences().GetInt("currentBonus", -1), 0) << "wraps after the third";
    EXPECT_EQ(world().preferences().GetInt("bonusFreeUsed", 0), 1);
    // Starting a bonus resets the levels counted since the last one and, below, stores the current
    // level 4, so the entrance does not offer again at this level.
    EXPECT_EQ(world().preferences().GetInt("contBonusLevel", -1), 0);
    EXPECT_EQ(world().preferences().GetInt("latestBonusLevelPlayer", 0), 4);
}

TEST_F(LevelEndTest, ClosingTheBonusPanelOrAMissingBonusSceneUsesNothingUp) {
    GameController& game = Controller(0, 0, 4);
    world().preferences().SetInt("contBonusLevel", 3);
    world().preferences().SetInt("currentBonus", 1);
    // The controller already exists at this point, so its own copy is set to match the stored
    // value.
    game.contBonusLevel = 3;
    // The first pass closes the panel by hand and the second asks for a free play whose scene was
    // never registered. Both run in one world, so anything used up by either would show in the
    // checks after the loop.
    for (bool close : {true, false}) {
        UIBonus& panel = Open<UIBonus>(kCanvasBonusTemplate);
        panel.ManualStart(BonusLevel::BonusGame::GameSort);
        // This build has no bonus scenes: the free play logs and closes.
        close ? panel.TapClose() : panel.TapGetFree();
        RunFor(0.6);
        EXPECT_EQ(world().FindObjectOfType<UIBonus>(), nullptr);
    }
    // The stored rotation, free play and level count must still hold their starting values: 1,
    // unused and 3.
    EXPECT_EQ(world().preferences().GetInt("currentBonus", -1), 1);
    EXPECT_EQ(world().preferences().GetInt("bonusFreeUsed", 0), 0);
    EXPECT_EQ(world().preferences().GetInt("contBonusLevel", -1), 3);
    EXPECT_TRUE(Logged("is not in this build"));
    // The absent scene is reported in the log but not counted as an error.
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace wl::test
