/*
 * Runs the registered content from the boot scene into a level, inside one test world. A test
 * stores preferences or passes settings first, then boots, lets simulated time run past the boot
 * wait and looks at which scene is loaded. The preferences carry state from one launch or level to
 * the next, while the service objects must live through scene loads as the same single instances.
 */
#include "content/Content.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/PrefsCtrl.h"
#include "core/Res.h"
#include "core/Splash.h"
#include "services/ConsentCtrl.h"
#include "support/WorldFixture.h"

namespace wl {
namespace {

using test::WorldFixture;

class ContentTest : public WorldFixture {
protected:
    void BootGame(ContentSettings settings = {}) {
        // Registration comes first because it enters the scene names that LoadScene looks up.
        RegisterContent(world(), settings);
        world().LoadScene("Boot");
    }
    // Joins the error lines with a line break after each. The result is empty when nothing went
    // wrong, and it serves both as the text to search and as the failure message.
    std::string Errors() const {
        std::string text;
        for (const test::LogLine& line : logLines()) {
            if (line.level == LogLevel::Error) text += line.text + "\n";
        }
        return text;
    }
};

TEST_F(ContentTest, RegistersTheBootSceneFirstThenTheEightLevelScenesInRotationOrder) {
    RegisterContent(world());
    // One boot scene and eight levels make 9, and further scenes may follow. It is an assertion
    // because NameAt is dereferenced below.
    ASSERT_GE(world().scenes().count(), 9);
    EXPECT_EQ(*world().scenes().NameAt(0), "Boot");
    // Scene numbers run one ahead of level numbers, as Boot holds place 0: levelNames[7] is scene
    // 8.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(*world().scenes().NameAt(i + 1), GameController::levelNames[static_cast<size_t>(i)]);
}

TEST_F(ContentTest, BootsIntoTheStoredSceneWithTheServicesAlive) {
    // Both values must be stored before booting. The 7 counts levels and not scenes, so it leads
    // to Level03a.
    world().preferences().SetInt("lastScene", 7);
    world().preferences().SetInt("cash", 300);
    BootGame();
    RunFrames(1);
    EXPECT_EQ(world().sceneName(), "Boot");
    ASSERT_TRUE(EventsManager::Instance);
    ASSERT_TRUE(PrefsCtrl::Instance);
    ASSERT_TRUE(Res::Instance);
    // The address is kept so that a hub created anew by the scene load would show up as a
    // different object.
    EventsManager* hub = EventsManager::Instance.Get();
    // Just over the 4 s that the game waits in Boot.
    RunFor(4.1);
    EXPECT_EQ(world().sceneName(), "Level03a");
    EXPECT_EQ(EventsManager::Instance.Get(), hub) << "the services survive the scene load";
    EXPECT_TRUE(PrefsCtrl::Instance);
    EXPECT_TRUE(Res::Instance);
    ASSERT_TRUE(GameController::Instance);
    EXPECT_EQ(GameController::Instance->cash, 300);
    // The fixture's world has no physics or audio, so only scene and template faults count here.
    EXPECT_EQ(Errors().find("LoadScene"), std::string::npos) << Errors();
    EXPECT_EQ(Errors().find("no template"), std::string::npos) << Errors();
}

TEST_F(ContentTest, AFirstLaunchPlaysLevel01AndTheNextLevelMovesOnWithTheServices) {
    BootGame();
    RunFor(4.1);
    EXPECT_EQ(world().sceneName(), "Level01");
    // A first launch starts with no cash, so the 50 found after the change of level can only have
    // come through the preferences.
    GameController::Instance->AddCashFast(50);
    GameController::Instance->NextLevel();
    RunFrames(1);
    EXPECT_EQ(world().sceneName(), "Level02b");
    EXPECT_EQ(GameController::Instance->level, 2);
    EXPECT_EQ(GameController::Instance->cash, 50) << "the old controller stored its cash when it went";
    // Exactly one hub: the load neither dropped the old one nor added a second.
    EXPECT_EQ(world().FindObjectsOfType<EventsManager>().size(), 1u);
}

TEST_F(ContentTest, AFirstLaunchAsksForConsentBeforeLevel01AndTheNextLaunchDoesNot) {
    BootGame({.askConsent = true});
    // About twice the normal boot wait, so only the consent screen can still be holding the game
    // in Boot.
    RunFor(8);
    EXPECT_EQ(world().sceneName(), "Boot") << "the level waits for the consent screen";
    ConsentCtrl* consent = world().FindObjectOfType<ConsentCtrl>();
    ASSERT_NE(consent, nullptr);
    consent->TapAgree();
    consent->TapPlay();
    RunFor(0.5);
    EXPECT_EQ(world().sceneName(), "Level01");
    EXPECT_EQ(world().preferences().GetInt(Splash::kConsentKey, 0), 1);

    // Loading Boot again in the same world stands for a second launch, since the preferences are
    // kept.
    world().LoadScene("Boot");
    RunFor(4.1);
    EXPECT_EQ(world().sceneName(), "Level01") << "accepted once, not asked again";
    EXPECT_EQ(world().FindObjectOfType<ConsentCtrl>(), nullptr);
}

TEST_F(ContentTest, TheCommandLineSceneIsLoadedAfterBoot) {
    // Nothing is stored here, so without this setting the game would go to Level01.
    BootGame({.startScene = "Level04"});
    RunFor(4.1);
    EXPECT_EQ(world().sceneName(), "Level04");
}

}  // namespace
}  // namespace wl
