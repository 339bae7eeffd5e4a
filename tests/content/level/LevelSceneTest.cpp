/*
 * Runs levels in a test world and checks what they put there, from machines, pads and navmesh to
 * fork lift, tutorial and cameras. Some tests play from the boot scene through PlayLevel01, after
 * which singletons such as PlayerCtrl::Instance can be read; others go through
 * ForEachLevelsNavmesh, which holds each level's file against its navmesh. Input arrives as
 * scripted touches or as events raised directly, and results are read from the live objects once
 * frames have run. One test plays nothing and hands RegisterFileLevel bad files from a temporary
 * folder.
 */
#include "content/level/LevelScene.h"

#include "content/Content.h"
#include "content/level/LevelTemplates.h"
#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "core/Res.h"
#include "junk/CarPicker.h"
#include "junk/MachineDestroyer.h"
#include "junk/MachineIman.h"
#include "junk/MachineSmasher.h"
#include "junk/SetMapCars.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/services/SimulatedHaptics.h"
#include "support/WorldFixture.h"
#include "ui/TriggerShatterUpgrade.h"
#include "ui/TriggerSmasherUpgrade.h"
#include "vehicles/Joystick.h"
#include "vehicles/PlayerCtrl.h"
#include "vehicles/UIChooserForkLift.h"
#include "vehicles/TruckForkLift.h"
#include "services/VideoUnlocker.h"
#include "ui/GuideArrow.h"
#include "ui/TutoCtrl.h"
#include "ui/UITasks.h"
#include "vehicles/CamManager.h"

#include <filesystem>
#include <fstream>

namespace wl {
namespace {

class LevelSceneTest : public test::WorldFixture {
protected:
    // Loads each level scene in turn and hands its file and navigation to `check`.
    template <typename Check>
    void ForEachLevelsNavmesh(Check check) {
        RegisterContent(world(), ContentSettings{.startScene = "Level01"});
        // Each name serves twice, as the JSON file's stem and as the scene to load; a level
        // missing from this list is not covered by the navmesh tests.
        for (const char* name : {"Level01", "Level02", "Level02a", "Level02b", "Level03", "Level03a", "Level04", "Level04a"}) {
            SCOPED_TRACE(name);
            std::string error;
            const std::optional<LevelFile> level = LevelFile::Read(LevelFolder() / (std::string(name) + ".json"), error);
            ASSERT_TRUE(level) << error;
            world().LoadScene(name);
            RunFrames(1);
            Navigation* navigation = Navigation::Of(world());
            ASSERT_TRUE(navigation && navigation->hasNavMesh());
            // A fatal assertion inside `check` ends that call alone and the loop goes on to the
            // next level, while one of the ASSERTs above ends the whole loop.
            check(*level, *navigation);
        }
    }
    // Must not register any level: the broken-file test relies on Level01 being unknown to the
    // world until it tries to register it.
    void SetUp() override {
        AddSceneModules();
    }
    // The real start: the boot scene, then Level01 and its first frames.
    void PlayLevel01() {
        RegisterContent(world(), ContentSettings{.startScene = "Level01"});
        world().LoadScene("Boot");
        // Has to outlast the boot scene, which moves on to the start scene by itself; cut too
        // short, the scene name below is still the old one.
        RunFor(4.5);
        ASSERT_EQ(world().sceneName(), "Level01");
    }
    // Uses EXPECT because gtest allows fatal assertions only in functions that return void.
    GameObject& Player() {
        GameObject* player = world().FindWithTag("MainCharacter");
        EXPECT_NE(player, nullptr);
        return *player;
    }
    // Steers through the joystick's touch path towards a screen direction for `seconds`.
    void Drag(glm::vec2 direction, float seconds) {
        ScriptedInput finger(*Input::Of(world()));
        const glm::vec2 start{540, 600};
        finger.Down(1, start).DragTo(1, start + direction * 120.0f, 0.1f).Wait(seconds).Up(1);
        while (!finger.idle()) RunFrames(1);
        RunFrames(2);
    }
};

TEST_F(LevelSceneTest, Level01HoldsTheLotTheMachineAndThePlayerAtItsStart) {
    PlayLevel01();
    ASSERT_TRUE(SetMapCars::Instance);
    // The number of cars may vary from 20 to 40 without touching this test, but both of the
    // controller's counters must equal the list's size exactly.
    const size_t cars = SetMapCars::Instance->listCarPickers.size();
    EXPECT_GE(cars, 20u);
    EXPECT_LE(cars, 40u);
    ASSERT_TRUE(GameController::Instance);
    EXPECT_EQ(GameController::Instance->totalVehicles, static_cast<int>(cars));
    EXPECT_EQ(GameController::Instance->cantVehicles, static_cast<int>(cars));
    for (const Ref<CarPicker>& car : SetMapCars::Instance->listCarPickers) {
        ASSERT_TRUE(car);
        EXPECT_TRUE(car->isWrecklot);
        EXPECT_EQ(car->gameObject().tag, "Car");
    }
    // No input has been given yet, so the player must still be where the level put it; a drift of
    // more than 0.001 on an axis fails.
    const glm::vec3 start = Player().transform().position();
    EXPECT_NEAR(start.x, -5.0f, 1e-3f);
    EXPECT_NEAR(start.z, -66.99f, 1e-3f);
    EXPECT_NEAR(start.y, 0.11f, 1e-3f);
    ASSERT_TRUE(MachineIman::Instance);
    EXPECT_EQ(MachineIman::Instance->_isUnlocked, 1);
    ASSERT_TRUE(Joystick::Instance);
    EXPECT_TRUE(Joystick::Instance->joystick);
    EXPECT_TRUE(Joystick::Instance->pad);
    EXPECT_TRUE(Joystick::Instance->containerJoystick);
    // Every model of the registry's six lists is there.
    ASSERT_TRUE(Res::Instance);
    for (const auto* list : {&Res::Instance->cars, &Res::Instance->f1, &Res::Instance->sport, &Res::Instance->truck,
                             &Res::Instance->van, &Res::Instance->galileo}) {
        for (const std::string& path : *list) EXPECT_FALSE(path.empty());
    }
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(LevelSceneTest, Level01FencesInBothMachinesWithTheirUpgradePadsBesideThem) {
    std::string error;
    const std::optional<LevelFile> level = LevelFile::Read(LevelFolder() / "Level01.json", error);
    ASSERT_TRUE(level) << error;
    // The file is checked first: without both machines and a hiring spot in it, the checks on the
    // running scene would have nothing to stand on.
    ASSERT_TRUE(level->smasher && level->destroyer);
    ASSERT_EQ(level->hiringSpots.size(), 1u);
    PlayLevel01();
    ASSERT_TRUE(MachineSmasher::Instance && MachineDestroyer::Instance);
    EXPECT_TRUE(GameServices::Of(world()).workers) << "the hiring spot's fleet";
    const GameObject* smasherPad = &world().FindObjectOfType<TriggerSmasherUpgrade>()->gameObject();
    const GameObject* destroyerPad = &world().FindObjectOfType<TriggerShatterUpgrade>()->gameObject();
    const glm::vec3 smasher = MachineSmasher::Instance->transform().position();
    const glm::vec3 destroyer = MachineDestroyer::Instance->transform().position();
    // Pairs each pad with its own machine and the other one, so that two swapped pads fail the
    // last comparison in the loop.
    struct Case {
        const char* name;
        const GameObject* pad;
        glm::vec3 own;
        glm::vec3 other;
    };
    for (const Case& c : {Case{"smasher's pad", smasherPad, smasher, destroyer},
                          Case{"destroyer's pad", destroyerPad, destroyer, smasher}}) {
        SCOPED_TRACE(c.name);
        // World x and z become the plan's x and y. A pad at (10, 20) has its corners (8, 18) and
        // (12, 22) tested, which is enough for a rectangular lot.
        const glm::vec3 at = c.pad->transform().position();
        // Inside the fence, with room for the pad itself (4 x 4).
        EXPECT_TRUE(level->lot.Contains({at.x - 2, at.z - 2}) && level->lot.Contains({at.x + 2, at.z + 2}));
        EXPECT_LT(glm::distance(at, c.own), 12.0f) << "next to its machine";
        EXPECT_LT(glm::distance(at, c.own), glm::distance(at, c.other));
    }
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(LevelSceneTest, TheNavmeshLeadsAroundTheMagnetMachine) {
    PlayLevel01();
    Navigation* navigation = Navigation::Of(world());
    ASSERT_TRUE(navigation && navigation->hasNavMesh());
    // From one side of the machine to the other: the straight line runs through it.
    const glm::vec3 machine = MachineIman::Instance->transform().position();
    // The two ends lie 14 apart, each well clear of the box of 3.5 to either side that the corners
    // are tested against below.
    const glm::vec3 from = machine + glm::vec3(-7, 0, 0);
    const glm::vec3 to = machine + glm::vec3(7, 0, 0);
    const std::vector<glm::vec3> path = navigation->FindPath(from, to);
    // A straight run has only a start and an end; a third point means the path bends somewhere.
    ASSERT_GE(path.size(), 3u);
    // A path that gave up on the near side of the machine would end far from the goal.
    EXPECT_LT(glm::distance(path.back(), to), 0.5f);
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        length += glm::distance(path[i - 1], path[i]);
        // Measured in the machine's own space, so the box turns with the machine: x from -3.5 to
        // 3.5 and z from -2.9 to 3.1.
        const glm::vec3 local = MachineIman::Instance->transform().InverseTransformPoint(path[i]);
        EXPECT_FALSE(std::abs(local.x) < 3.5f && std::abs(local.z - 0.1f) < 3.0f) << "corner " << i << " inside the machine";
    }
    // The straight line would measure 14, so the path has to spend more than 1 extra on going
    // around.
    EXPECT_GT(length, 15.0f);
}

TEST_F(LevelSceneTest, EachLevelsNavmeshCoversItsFencedLotAndWhereWorkersGoButNotTheGroundAround) {
    ForEachLevelsNavmesh([](const LevelFile& level, Navigation& navigation) {
        // Counts a plan point as covered when the mesh comes within 1.5 of it at ground height;
        // the plan's y is the world's z.
        auto onMesh = [&](glm::vec2 plan) { return navigation.SamplePosition({plan.x, 0, plan.y}, 1.5f).has_value(); };
        EXPECT_TRUE(onMesh(level.lot.center));
        EXPECT_TRUE(onMesh(level.magnetMachine.zone.center)) << "the magnet machine's unloading zone";
        for (const LevelHiringSpot& spot : level.hiringSpots) EXPECT_TRUE(onMesh(spot.position)) << "a hiring spot";
        // Solid ground lies 8 m beyond the fence on every side, and no agent goes there.
        const glm::vec2 half = level.lot.size * 0.5f + glm::vec2(8.0f);
        // Each side zeroes one axis, giving a point opposite the middle of each fence. A 40 x 60
        // lot has half = (28, 38), so the points lie 28 away along x and 38 along z. The 8 beyond
        // the fence is far more than the 1.5 search radius, so mesh inside the lot cannot be found
        // from there.
        for (glm::vec2 side : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
            const glm::vec2 outside = level.lot.center + side * half;
            // Shows that there is ground to walk on, so a missing mesh comes from the fence and
            // not from a missing floor.
            ASSERT_TRUE(level.ground.Contains(outside));
            EXPECT_FALSE(onMesh(outside)) << "outside the fence at " << outside.x << ", " << outside.y;
        }
    });
}

TEST_F(LevelSceneTest, NoLevelsNavmeshLiesOnTheGroundInsideItsHeapsOrItsMagnetMachine) {
    // Heaps and the machine stand taller than an agent: the ground inside them is no floor.
    ForEachLevelsNavmesh([](const LevelFile& level, Navigation& navigation) {
        // The radius is tighter than in the test above: from height 0 it cannot reach a surface on
        // top of a heap, which is more than 2.0 up.
        auto groundOnMesh = [&](glm::vec2 plan) { return navigation.SamplePosition({plan.x, 0, plan.y}, 0.9f).has_value(); };
        EXPECT_FALSE(groundOnMesh(level.magnetMachine.position)) << "inside the magnet machine";
        for (const LevelWall& wall : level.walls) {
            // Walls up to and including 2.0 are left out; one of 2.1 is checked.
            if (wall.height <= 2.0f) continue;
            EXPECT_FALSE(groundOnMesh(wall.rect.center)) << "inside the heap at " << wall.rect.center.x << ", " << wall.rect.center.y;
        }
    });
}

TEST_F(LevelSceneTest, TheForkLiftPadOpensItsPopupWhoseUseButtonHandsOutTheForkLift) {
    PlayLevel01();
    ASSERT_TRUE(PlayerCtrl::Instance);
    EXPECT_EQ(PlayerCtrl::Instance->currentVehicle, EventsManager::VehicleType::Walk);
    // The pad lies to the player's left: a drag to the left walks there, and the finger lifts
    // once its popup is up.
    ScriptedInput finger(*Input::Of(world()));
    const glm::vec2 start{540, 600};
    // Moves the finger from (540, 600) to (420, 606) and leaves it down, so the player keeps
    // walking while the loop below runs frames.
    finger.Down(1, start).DragTo(1, start + glm::vec2(-1, 0.05f) * 120.0f, 0.1f);
    UIChooserForkLift* popup = nullptr;
    // Gives up after 240 frames, so a popup that never opens fails the null check below instead of
    // hanging the test.
    for (int frame = 0; frame < 240 && !popup; ++frame) {
        RunFrames(1);
        popup = world().FindObjectOfType<UIChooserForkLift>();
    }
    finger.Up(1);
    RunFrames(2);
    ASSERT_NE(popup, nullptr);
    // Opening the popup must not change the vehicle by itself; that is left to the use button.
    EXPECT_EQ(PlayerCtrl::Instance->currentVehicle, EventsManager::VehicleType::Walk);
    popup->TapUseIt();
    RunFrames(1);
    EXPECT_EQ(PlayerCtrl::Instance->currentVehicle, EventsManager::VehicleType::ForkLift);
    ASSERT_TRUE(PlayerCtrl::Instance->truck);
    EXPECT_TRUE(PlayerCtrl::Instance->truck->activeSelf());
    ASSERT_TRUE(TruckForkLift::Instance);
    // The size is asserted before the elements are indexed. Of the variations, the first must show
    // and the second must not.
    ASSERT_EQ(TruckForkLift::Instance->listTruckVariation.size(), 21u);
    EXPECT_TRUE(TruckForkLift::Instance->listTruckVariation[0]->activeSelf());
    EXPECT_FALSE(TruckForkLift::Instance->listTruckVariation[1]->activeSelf());
}

TEST_F(LevelSceneTest, AStackedVehicleShowsOnTheForksAtStackSize) {
    PlayLevel01();
    // Raises the events directly instead of walking to a pad. The fork lift comes first, since the
    // vehicle added next is looked for on its forks.
    EventsManager::Instance->OnVehicleChooser(EventsManager::VehicleType::ForkLift);
    RunFrames(2);
    EventsManager::Instance->OnAddVehicleToTruck(1, CarType::Sport, 0);
    RunFor(0.5);
    ASSERT_TRUE(TruckForkLift::Instance);
    ASSERT_EQ(TruckForkLift::Instance->cantVehicles, 1);
    GameObject& slot = *TruckForkLift::Instance->listVehicles.at(0);
    EXPECT_TRUE(slot.activeInHierarchy());
    // lossyScale is the scale in the world, parents included, so a scaled parent cannot hide a
    // wrong size.
    EXPECT_NEAR(slot.transform().lossyScale().x, kStackCarScale, 1e-3f);
    CarPicker* look = slot.GetComponent<CarPicker>();
    ASSERT_NE(look, nullptr);
    ASSERT_TRUE(look->carInstantiated);
    EXPECT_NE(look->carInstantiated->GetComponent<MeshRenderer>(), nullptr);
    // The model sits on the forks, in front of the player.
    const glm::vec3 local = Player().transform().InverseTransformPoint(slot.transform().position());
    // Taken in the player's own space, so the check holds whichever way the player faces.
    EXPECT_GT(local.z, 1.5f);
}

TEST_F(LevelSceneTest, ABrokenOrMissingLevelFileStopsRegistrationWithItsNameAndFault) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "wrecklot-level-test";
    std::filesystem::create_directories(folder);
    // A run that was cut short may have left its file behind; without this the first attempt would
    // not meet a missing file.
    std::filesystem::remove(folder / "Level01.json");
    try {
        RegisterFileLevel(world(), "Level01", folder);
        FAIL() << "a missing file must stop registration";
    } catch (const LevelFileError& error) {
        EXPECT_NE(std::string(error.what()).find("Level01.json: cannot be opened"), std::string::npos) << error.what();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read. The JSON stops after its first member: the file opens, but does not parse.
    std::ofstream(folder / "Level01.json") << "{\"scene\": \"Level01\",";
    try {
        RegisterFileLevel(world(), "Level01", folder);
        FAIL() << "a malformed file must stop registration";
    } catch (const LevelFileError& error) {
        EXPECT_NE(std::string(error.what()).find("Level01.json: not valid JSON"), std::string::npos) << error.what();
    }
    // Neither failed attempt may leave a scene behind under the level's name.
    EXPECT_FALSE(world().scenes().Has("Level01"));
    std::filesystem::remove_all(folder);
}

// Nothing is played after the start, so these are the values the level opens with.
TEST_F(LevelSceneTest, Level01CarriesItsTasksTutorialGuideArrowAndCameras) {
    PlayLevel01();
    ASSERT_NE(GameController::Instance.Get(), nullptr);
    ASSERT_TRUE(GameController::Instance->levelTasks);
    EXPECT_EQ(GameController::Instance->levelTasks->taskItems.size(), 3u);
    EXPECT_EQ(world().FindObjectOfType<TutoCtrl>()->status, 1);
    EXPECT_EQ(world().FindObjectOfType<GuideArrow>()->currentTarget, GuideArrow::TargetList::Vehicle);
    ASSERT_NE(CamManager::Instance.Get(), nullptr);
    EXPECT_TRUE(CamManager::Instance->_isWrecklot) << "the player starts inside the lot's volume";
}

TEST_F(LevelSceneTest, TheDebugPanelReachesTheStagingScenes) {
    PlayLevel01();
    bool found = false;
    for (const DebugCommands::Command& command : world().debugCommands().commands()) {
        if (command.label != "StagingTools") continue;
        found = true;
        // Runs the command itself, without opening the panel; the scene then gets a second to
        // change.
        command.run(0);
    }
    ASSERT_TRUE(found);
    RunFor(1);
    EXPECT_EQ(world().sceneName(), "StagingTools");
    EXPECT_NE(world().FindObjectOfType<VideoUnlocker>(), nullptr);
    // This second staging scene is loaded by name, not through a panel command.
    world().LoadScene("StagingTasks");
    RunFor(1);
    EXPECT_NE(world().FindObjectOfType<UITasks>(), nullptr);
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace wl
