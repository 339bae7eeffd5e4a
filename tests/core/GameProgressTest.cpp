/*
 * Checks the progress strip against a world in which a level scene can be built, run and torn down
 * several times. A test stores a level in the preferences, builds the scene around it, runs one
 * frame and then reads sprites, popups and stored keys. The preferences outlive a scene, which is
 * what lets one test start the same level twice and expect a different result. The event manager
 * and the resource registry also stay in place between scenes.
 */
#include "core/GameProgress.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/Res.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/WorldFixture.h"

namespace wl {
namespace {

using test::WorldFixture;

class GameProgressTest : public WorldFixture {
protected:
    // The popup templates build nothing, so a spawned popup can be recognised only by its object
    // name. The two services are spawned here, ahead of any strip, and EndScene leaves them alone.
    GameProgressTest() {
        world().templates().Register("UI/UIPopupSmallCash", [](GameObject&) {});
        world().templates().Register("UI/UIPopupBigCash", [](GameObject&) {});
        Spawn<EventsManager>("EventsManager");
        Spawn<Res>("Res");
    }

    /// A level scene at `level` with its controller and the progress strip, started.
    GameProgress& Start(int level) {
        // The level is stored before any component exists, so the controller and the strip cannot
        // see an older value.
        world().preferences().SetInt("level", level);
        // The scope stays open until the function returns, so every field below is assigned while
        // it is still alive.
        World::BuildScope build(world());
        world().CreateObject("GameController").AddComponent<GameController>();
        GameObject& strip = world().CreateObject("GameProgress");
        strip.AddComponent<CanvasGroup>();
        GameProgress& progress = strip.AddComponent<GameProgress>();
        auto image = [&](const char* name) {
            Image& img = world().CreateObject(name, &strip.transform()).AddComponent<Image>();
            // "scene" marks an image nobody has changed. A test that still reads it afterwards
            // knows the strip left that image as it was.
            img.sprite = "scene";
            return Ref<Image>(img);
        };
        for (int i = 0; i < 5; ++i) progress.barImg[static_cast<size_t>(i)] = image("bar");
        progress.miniPrize1 = image("mini1");
        progress.miniPrize2 = image("mini2");
        progress.endPrize = image("end");
        progress.barSmallOn = "smallOn";
        progress.barBigOn = "bigOn";
        progress.iconCash = "cash";
        progress.iconIman = "iman";
        progress.iconLotOfCash = "lotOfCash";
        progress.iconCrusherTruck = "crusherTruck";
        progress.iconShredererMachine = "shredererMachine";
        strips.push_back(&progress);
        return progress;
    }
    // Only root objects are destroyed directly; children such as the bar images are skipped by the
    // parent test. The frame at the end lets the removals take effect, so the next scene starts
    // without the old popups. Preferences are not cleared.
    void EndScene() {
        for (const auto& object : world().objects()) {
            if (!object->transform().parent() && object->name != "EventsManager" && object->name != "Res") world().Destroy(*object);
        }
        RunFrames(1);
    }
    // Matches the whole name and does not filter out objects already marked for destruction, so a
    // count is meaningful only after the frame that removes them.
    int Popups(const std::string& name) const {
        int count = 0;
        for (const auto& object : World::Current().objects()) count += object->name == name;
        return count;
    }
    std::vector<GameProgress*> strips;
};

// Keeps the order of barImg, so the expected lists read from the first bar to the fifth. Each
// reference is dereferenced without a check and must have been wired by Start.
std::vector<std::string> Bars(const GameProgress& progress) {
    std::vector<std::string> sprites;
    for (const Ref<Image>& bar : progress.barImg) sprites.push_back(bar->sprite);
    return sprites;
}

TEST_F(GameProgressTest, AMilestonePopupOpensOncePerPlayer) {
    Start(12);
    RunFrames(1);
    EXPECT_EQ(Popups("UIPopupSmallCash"), 1);
    EXPECT_EQ(world().preferences().GetInt("smallCash04", 0), 1);
    EndScene();

    // The first run left smallCash04 at 1, and that stored value is all that differs here, so the
    // popup must stay closed.
    Start(12);  // the next start at level 12
    RunFrames(1);
    EXPECT_EQ(Popups("UIPopupSmallCash"), 0);
}

// One row of the milestone table. A row without a key stands for a level that must open no popup
// at all.
struct MilestoneCase {
    int level;
    const char* key;
    const char* popup;
};

class GameProgressMilestones : public GameProgressTest, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(GameProgressMilestones, EachMilestoneLevelOpensItsPopupAndStoresItsKey) {
    const MilestoneCase& c = GetParam();
    Start(c.level);
    RunFrames(1);
    // Both kinds are added up so that a popup of the wrong kind is caught too. For level 15 the
    // sum must be 1 and UIPopupBigCash must account for it, which leaves none for the small one.
    EXPECT_EQ(Popups("UIPopupSmallCash") + Popups("UIPopupBigCash"), c.key[0] ? 1 : 0);
    if (c.key[0]) {
        EXPECT_EQ(Popups(c.popup), 1);
        EXPECT_EQ(world().preferences().GetInt(c.key, 0), 1);
    }
}

// The number in a key is not the level: 14 stores smallCash05 and 19 stores smallCash07. Level 12
// has its own test above. Test names are made from the level alone, so a level may appear only
// once here.
INSTANTIATE_TEST_SUITE_P(Table, GameProgressMilestones,
                         ::testing::Values(MilestoneCase{4, "smallCash01", "UIPopupSmallCash"},
                                           MilestoneCase{7, "smallCash02", "UIPopupSmallCash"},
                                           MilestoneCase{9, "smallCash03", "UIPopupSmallCash"},
                                           MilestoneCase{14, "smallCash05", "UIPopupSmallCash"},
                                           MilestoneCase{15, "bigCash01", "UIPopupBigCash"},
                                           MilestoneCase{19, "smallCash07", "UIPopupSmallCash"},
                                           MilestoneCase{20, "bigCash02", "UIPopupBigCash"},
                                           MilestoneCase{5, "", ""}, MilestoneCase{16, "", ""}),
                         [](const auto& test) { return "Level" + std::to_string(test.param.level); });

// The expectations follow blocks of five levels: 13 is third in 11 to 15 and lights three bars, 15
// is fifth and lights all five, 1 lights just the first. The second and fourth bars take the big
// sprite, the others the small one.
TEST_F(GameProgressTest, LightsTheBarsReachedInTheBlockAndKeepsTheRest) {
    GameProgress& thirteen = Start(13);
    RunFrames(1);
    EXPECT_EQ(Bars(thirteen), (std::vector<std::string>{"smallOn", "bigOn", "smallOn", "scene", "scene"}));
    EndScene();
    GameProgress& fifteen = Start(15);
    RunFrames(1);
    EXPECT_EQ(Bars(fifteen), (std::vector<std::string>{"smallOn", "bigOn", "smallOn", "bigOn", "smallOn"}));
    EndScene();
    GameProgress& first = Start(1);
    RunFrames(1);
    EXPECT_EQ(Bars(first), (std::vector<std::string>{"smallOn", "scene", "scene", "scene", "scene"}));
}

TEST_F(GameProgressTest, ShowsThePrizesOfTheBlock) {
    struct Case {
        int level;
        const char* mini1;
        const char* mini2;
        const char* end;
    };
    // One level from each block of five up to 20. Only the first block has a different first mini
    // prize, and the last two share the same end prize.
    for (const Case& c : {Case{3, "iman", "cash", "crusherTruck"}, Case{8, "cash", "cash", "shredererMachine"},
                          Case{11, "cash", "cash", "lotOfCash"}, Case{18, "cash", "cash", "lotOfCash"}}) {
        GameProgress& progress = Start(c.level);
        RunFrames(1);
        EXPECT_EQ(progress.miniPrize1->sprite, c.mini1) << c.level;
        EXPECT_EQ(progress.miniPrize2->sprite, c.mini2) << c.level;
        EXPECT_EQ(progress.endPrize->sprite, c.end) << c.level;
        // Start adds the CanvasGroup but never assigns this field, so the strip must have found
        // the component itself.
        EXPECT_TRUE(progress._canvasGroup);
        EndScene();
    }
}

// 21 is the first level past the limit; level 20 is still a milestone in the table above.
TEST_F(GameProgressTest, AboveLevelTwentyTheStripIsHidden) {
    GameProgress& progress = Start(21);
    RunFrames(1);
    EXPECT_FALSE(progress.gameObject().activeSelf());
    EXPECT_EQ(Popups("UIPopupSmallCash") + Popups("UIPopupBigCash"), 0);
}

}  // namespace
}  // namespace wl
