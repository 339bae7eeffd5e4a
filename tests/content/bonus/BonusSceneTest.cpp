/*
 * Boots real bonus scenes in a headless world and checks what they hold and how they play. Play
 * registers the content with the wanted scene as the start scene, loads the boot scene and lets
 * the world run until the bonus scene has taken over. The tests then reach the scene's objects
 * through their static Instance pointers, which are filled only once the scene is up, so Play has
 * to come first. One test counts what the scene built, the other drives the bulldozer with a
 * scripted finger.
 */
#include "content/bonus/BonusScene.h"

#include "bonus/BonusAForkliftChooser.h"
#include "bonus/BonusBLogic.h"
#include "bonus/BonusBulldozer.h"
#include "bonus/BonusCarPicker.h"
#include "bonus/BonusGameController.h"
#include "bonus/BonusMachineSmasher.h"
#include "bonus/BonusPlayerController.h"
#include "bonus/BonusSetMapCars.h"
#include "bonus/BonusTruckForkLift.h"
#include "bonus/BonusWorkerTruck.h"
#include "content/Content.h"
#include "core/EventsManager.h"
#include "core/GameController.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/services/SimulatedHaptics.h"
#include "support/WorldFixture.h"

namespace wl {
namespace {

class BonusSceneTest : public test::WorldFixture {
protected:
    void SetUp() override {
        AddSceneModules();
    }
    // The real start: the boot scene, then the bonus scene given on the command line.
    void Play(const char* scene) {
        RegisterContent(world(), ContentSettings{.startScene = scene});
        world().LoadScene("Boot");
        // The boot scene holds for about 4 s here because skipSplashWaits is not set; 4.6 s gets
        // past it.
        RunFor(4.6);
        // A fatal assertion in a helper leaves only the helper, so the tests check the instances
        // again before they use them.
        ASSERT_EQ(world().sceneName(), scene);
    }
};

TEST_F(BonusSceneTest, ForkLiftRunHoldsItsLotStationMachineAndReleasedWorkers) {
    Play("BonusFastStack");
    ASSERT_TRUE(GameController::Instance);
    EXPECT_TRUE(GameController::Instance->isBonusGame);
    ASSERT_TRUE(BonusSetMapCars::Instance);
    EXPECT_EQ(BonusSetMapCars::Instance->listCarPickers.size(), 60u);
    EXPECT_EQ(BonusGameController::Instance->cantVehicles, 60);
    EXPECT_TRUE(BonusMachineSmasher::Instance);
    EXPECT_TRUE(BonusTruckForkLift::Instance);
    EXPECT_TRUE(world().FindObjectOfType<BonusAForkliftChooser>());
    RunFor(1.1);  // released 1 s after they start
    int released = 0;
    for (const auto& object : world().objects()) {
        if (const BonusWorkerTruck* worker = object->GetComponent<BonusWorkerTruck>(); worker && worker->canMove)
            ++released;
    }
    EXPECT_EQ(released, 2) << "the scene releases its workers as it starts";
}

TEST_F(BonusSceneTest, TheBulldozerPushesAWreckItDrivesInto) {
    Play("BonusBulldozerA");
    ASSERT_TRUE(BonusBLogic::Instance);
    ASSERT_TRUE(BonusBulldozer::Instance);
    BonusPlayerController& player = *BonusPlayerController::Instance;
    // The event puts the player in the bulldozer; the frames after it let the change take effect
    // before the drive.
    EventsManager::Instance->OnVehicleChooser(EventsManager::VehicleType::Bulldozer);
    RunFrames(2);
    // A wreck just ahead of the bulldozer (+Z is screen up).
    BonusCarPicker& wreck = *BonusSetMapCars::Instance->listCarPickers[0];
    // This is a copy, so it keeps the starting place while the player moves.
    const glm::vec3 from = player.transform().position();
    wreck.transform().SetPosition(from + glm::vec3(0, 0, 5));
    RunFrames(2);
    ScriptedInput finger(*Input::Of(world()));
    // The finger slides 160 pixels up the screen and stays down for a second, so the drive goes on
    // after the drag has ended.
    finger.Down(1, {540, 400}).DragTo(1, {540, 560}, 0.1f).Wait(1.0f).Up(1);
    while (!finger.idle()) RunFrames(1);
    EXPECT_GT(player.transform().position().z - from.z, 5.0f) << "the bulldozer drove ahead";
    // With the player starting at z = 0, the wreck starts at 5 and must end beyond 8.
    EXPECT_GT(wreck.transform().position().z - (from.z + 5), 3.0f) << "and shoved the wreck before it";
}

}  // namespace
}  // namespace wl
