/*
 * Runs Splash on a small hand-built boot hierarchy and checks what it does as time passes: frame
 * pacing and spinner from the start, the container's children moved to the top level after one
 * second, and a scene loaded after about four. Stored preferences are written before Boot, while
 * fields of the Splash it returns are still set before the first frame runs.
 */
#include "core/Splash.h"

#include "core/GameController.h"
#include "core/PrefsCtrl.h"
#include "platform/ui/Image.h"
#include "support/WorldFixture.h"

namespace wl {
namespace {

using test::WorldFixture;

class SplashTest : public WorldFixture {
protected:
    // The registered scenes build nothing, because the tests only look at which name becomes
    // current.
    SplashTest() {
        for (const std::string& name : GameController::levelNames) world().scenes().Register(name, [](World&) {});
        world().scenes().Register("BonusFastStack", [](World&) {});
    }
    Splash& Boot(std::string startScene = {}) {
        World::BuildScope build(world());
        GameObject& container = world().CreateObject("GameRes");
        world().CreateObject("PrefsCtrl", &container.transform()).AddComponent<PrefsCtrl>();
        // The service is placed while the container is still at the origin. Moving the container
        // by 10 afterwards puts it at world (11, 2, 3) with local (1, 2, 3), so a move to the top
        // that kept the local placement would be noticed.
        world().CreateObject("Service", &container.transform()).transform().SetPosition({1, 2, 3});
        container.transform().SetPosition({10, 0, 0});
        loader = &world().CreateObject("Loader");
        Splash& splash = world().CreateObject("Splash").AddComponent<Splash>();
        splash.loader = loader;
        splash.gameRes = &container;
        splash.startScene = std::move(startScene);
        gameRes = &container;
        return splash;
    }
    GameObject* loader = nullptr;
    GameObject* gameRes = nullptr;
};

TEST_F(SplashTest, SetsTheFramePacingAndTurnsTheSpinner) {
    // Both settings start away from the expected values, so the checks pass only if they are
    // really written.
    world().quality().vsync = true;
    world().quality().targetFrameRate = 30;
    Boot();
    RunFor(1.0 / 60);
    EXPECT_FALSE(world().quality().vsync);
    EXPECT_EQ(world().quality().targetFrameRate, 60);
    RunFor(0.5);
    // One frame plus half a second of turning: 50 / 60 of a degree and 50 * 0.5 = 25 degrees.
    EXPECT_NEAR(loader->transform().localEulerAngles().z, 25.0f + 50.0f / 60, 0.01f) << "50 degrees a second";
}

TEST_F(SplashTest, MovesTheContainersChildrenToTheTopAfterOneSecondKeepingTheirPlacement) {
    Boot();
    // 0.95 s and 1.05 s enclose the one-second mark, so the test does not depend on the exact
    // frame of the move.
    RunFor(0.95);
    EXPECT_EQ(gameRes->transform().childCount(), 2);
    RunFor(0.1);
    EXPECT_EQ(gameRes->transform().childCount(), 0);
    for (const auto& object : world().objects()) {
        if (object->name == "Service") {
            EXPECT_EQ(object->transform().parent(), nullptr);
            EXPECT_EQ(object->transform().position(), glm::vec3(11, 2, 3));
        }
    }
}

TEST_F(SplashTest, TheLoadingBarFillsOverTheFourSecondsOfTheBoot) {
    Splash& splash = Boot();
    Image& bar = world().CreateObject("Bar").AddComponent<Image>();
    bar.type = Image::Type::Filled;
    bar.SetFillAmount(0);
    splash.loadingBar = &bar;
    RunFor(1.0);
    // The bar gains a quarter each second: 0.25 after 1 s, 0.75 after 3 s, and about 0.9875 at
    // 3.95 s.
    EXPECT_NEAR(bar.fillAmount(), 0.25f, 0.01f);
    RunFor(2.0);
    EXPECT_NEAR(bar.fillAmount(), 0.75f, 0.01f);
    RunFor(0.95);
    EXPECT_GT(bar.fillAmount(), 0.98f) << "full as the level scene loads";
}

struct StoredSceneCase {
    std::optional<int> lastScene;
    const char* scene;
};

class SplashStoredScene : public SplashTest, public ::testing::WithParamInterface<StoredSceneCase> {};

TEST_P(SplashStoredScene, LoadsTheStoredLevelSceneAboutFourSecondsAfterBoot) {
    // An empty optional leaves the key unwritten, which is a different case from a stored 0.
    if (GetParam().lastScene) world().preferences().SetInt("lastScene", *GetParam().lastScene);
    Boot();
    RunFor(3.95);
    EXPECT_EQ(world().sceneName(), "");
    RunFor(0.1);
    EXPECT_EQ(world().sceneName(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Table, SplashStoredScene,
                         ::testing::Values(StoredSceneCase{std::nullopt, "Level01"}, StoredSceneCase{7, "Level03a"},
                                           StoredSceneCase{3, "Level04a"},
                                           StoredSceneCase{-2, "Level01"},      // held inside the list
                                           StoredSceneCase{12, "Level03a"}),
                         [](const auto& test) {
                             // GoogleTest allows no minus sign in a test name, so -2 is spelled
                             // out and gives StoredMinus2LoadsLevel01.
                             const std::optional<int> stored = test.param.lastScene;
                             const std::string from = !stored     ? "NothingStored"
                                                      : *stored < 0 ? "StoredMinus" + std::to_string(-*stored)
                                                                    : "Stored" + std::to_string(*stored);
                             return from + "Loads" + test.param.scene;
                         });

TEST_F(SplashTest, ASceneNamedOnTheCommandLineReplacesTheStoredOne) {
    // A stored scene is present too, so the test shows that the named one wins over it.
    world().preferences().SetInt("lastScene", 7);
    Boot("BonusFastStack");
    RunFor(4.1);
    EXPECT_EQ(world().sceneName(), "BonusFastStack");
}

TEST_F(SplashTest, WithoutWaitsTheNamedSceneLoadsInTheSecondFrameAfterTheServicesMoveOut) {
    Splash& splash = Boot("Level02");
    splash.skipWaits = true;
    RunFrames(1);
    EXPECT_EQ(world().sceneName(), "") << "the boot's services start first";
    EXPECT_EQ(gameRes->transform().childCount(), 0) << "moved to the top before the load";
    RunFrames(1);
    EXPECT_EQ(world().sceneName(), "Level02");
}

}  // namespace
}  // namespace wl
