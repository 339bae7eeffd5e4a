/*
 * Checks the registry that finds vehicle models and spawns scene objects from templates. Templates
 * must be registered before the registry is spawned, because it fills its model lists at that
 * point. The getters for models return template paths, while the spawning calls create objects
 * that the tests then look up by name. Missing templates are expected to produce warnings and no
 * errors.
 */
#include "core/Res.h"

#include "support/WorldFixture.h"

#include <set>

namespace wl {
namespace {

using test::WorldFixture;

class ResTest : public WorldFixture {
protected:
    // The template adds nothing to its object, so the name and the placement are all a test can
    // observe.
    void Template(const std::string& path, TemplatePlacement placement = {}) {
        world().templates().Register(path, [](GameObject&) {}, placement);
    }
    void VehicleModels() {
        for (const char* name : {"Car_Blue", "Car_Pink", "Car_Red", "Car_Taxi", "Sport_Purple", "Sport_Yellow", "Truck_Blue",
                                 "Truck_Gray", "Truck_Orange", "Truck_Red", "Truck_Yellow"}) {
            Template(std::string("Vehicles/") + name);
        }
    }
    // Leaves out objects already marked for destruction, so an effect counts as gone as soon as it
    // is destroyed, even if it is still in the world's list.
    std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> found;
        for (const auto& object : world().objects()) {
            if (object->name == name && !object->isBeingDestroyed()) found.push_back(object.get());
        }
        return found;
    }
};

TEST_F(ResTest, VehicleModelsAreFoundByColourId) {
    VehicleModels();
    Res& res = Spawn<Res>();
    // The id is a position in the list of that vehicle kind. The trucks run Blue, Gray, Orange,
    // Red, Yellow, so id 4 is Yellow.
    EXPECT_EQ(res.GetTruck(4), "Vehicles/Truck_Yellow");
    EXPECT_EQ(res.GetCar(3), "Vehicles/Car_Taxi");
    EXPECT_EQ(res.GetCar(0), "Vehicles/Car_Blue");
    EXPECT_EQ(res.resFolder, "Vehicles/");
}

TEST_F(ResTest, AColourIdOutsideTheListDrawsAModelOfThatList) {
    VehicleModels();
    Res& res = Spawn<Res>();
    std::set<std::string> drawn;
    // The sport list has two models, so 2 is just past its end, 7 is well past it and -1 lies
    // before it. With 180 draws it is practically impossible for one of the two models not to turn
    // up.
    for (int i = 0; i < 60; ++i) {
        for (int color : {2, 7, -1}) drawn.insert(res.GetSport(color));
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Vehicles/Sport_Purple", "Vehicles/Sport_Yellow"}));
}

TEST_F(ResTest, AMissingModelKeepsItsSlotSoIdsStayColours) {
    Template("Vehicles/F1_Red");
    Res& res = Spawn<Res>();
    // Only one of the four models is registered, yet the list keeps four entries. If missing ones
    // were dropped, Red would move from 2 to 0 and the ids would no longer match the colours.
    ASSERT_EQ(res.f1.size(), 4u);
    EXPECT_EQ(res.GetF1(2), "Vehicles/F1_Red");
    EXPECT_EQ(res.GetF1(0), "");
    EXPECT_TRUE(Logged("'Vehicles/F1_Blue', 'Vehicles/F1_Mint'", LogLevel::Warning));
}

TEST_F(ResTest, SpawnsUseTheTemplatePlacementAndSkipMissingTemplates) {
    Template("UI/GameUI", {.position = {1, 2, 3}});
    Template("Scenario/UpgradeZoneSmasher");
    Template("Scenario/UpgradeZoneShatter");
    Res& res = Spawn<Res>();
    res.ShowGameUI();
    res.LoadScenarioUpgradeZones();
    res.ShowUIConfig();  // not registered: logged, nothing spawned
    ASSERT_EQ(Named("GameUI").size(), 1u);
    EXPECT_EQ(Named("GameUI")[0]->transform().position(), glm::vec3(1, 2, 3));
    const auto& objects = world().objects();
    auto index = [&](const std::string& name) {
        for (size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]->name == name) return static_cast<int>(i);
        }
        return -1;
    };
    // The position in the world's object list stands for the order of creation here.
    EXPECT_LT(index("UpgradeZoneSmasher"), index("UpgradeZoneShatter")) << "the smasher's zone first";
    EXPECT_TRUE(Logged("ShowUIConfig skipped", LogLevel::Warning));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ResTest, PlacedSpawnsAndTheTemplateThatIsNotSpawned) {
    Template("Scenario/WorkerTruck");
    Template("Score", {.rotation = glm::angleAxis(1.0f, glm::vec3(0, 1, 0))});
    Template("PowerUp/Speed");
    Res& res = Spawn<Res>();
    GameObject* truck = res.GetWorkerTruck({4, 0, 5}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->transform().position(), glm::vec3(4, 0, 5));
    res.SpawnScore({1, 1, 1});
    ASSERT_EQ(Named("Score").size(), 1u);
    // The template is turned by one radian, so an identity rotation shows that the score ignores
    // it. The quaternion arguments are w, x, y, z.
    EXPECT_EQ(Named("Score")[0]->transform().rotation(), glm::quat(1, 0, 0, 0)) << "no rotation";
    // This getter hands back the path only, so no object named Speed may exist afterwards.
    EXPECT_EQ(res.GetPowerUpSpeed(), "PowerUp/Speed");
    EXPECT_TRUE(Named("Speed").empty());
}

TEST_F(ResTest, TheUpgradeEffectAppearsAtThePlayerLargerAndIsGoneThreeSecondsLater) {
    Template("FX/fxUpgrade");
    GameObject& player = world().CreateObject("Player");
    player.tag = "MainCharacter";
    player.transform().SetPosition({7, 0, -3});
    Res& res = Spawn<Res>();
    res.SpawnFXUpgrade();
    res.SpawnFXUpgrade();
    ASSERT_EQ(Named("fxUpgrade").size(), 2u);
    EXPECT_EQ(Named("fxUpgrade")[0]->transform().position(), glm::vec3(7, 0, -3));
    EXPECT_EQ(Named("fxUpgrade")[0]->transform().localScale(), glm::vec3(1.5f));
    // The two runs stop at 2.9 and 3.1 seconds, one on each side of the three-second lifetime.
    RunFor(2.9);
    EXPECT_EQ(Named("fxUpgrade").size(), 2u);
    RunFor(0.2);
    EXPECT_TRUE(Named("fxUpgrade").empty());
}

TEST_F(ResTest, ASecondRegistryDestroysItselfAndTheFirstStaysInUse) {
    Res& first = Spawn<Res>("Res");
    Res& second = Spawn<Res>("Res (copy)");
    EXPECT_EQ(Res::Instance.Get(), &first);
    // The copy is only marked at this point and no frame has run, so its members can still be read
    // below.
    EXPECT_TRUE(second.gameObject().isBeingDestroyed());
    EXPECT_TRUE(second.cars.empty()) << "a copy loads nothing";
    EXPECT_TRUE(first.gameObject().survivesSceneLoads());
}

}  // namespace
}  // namespace wl
