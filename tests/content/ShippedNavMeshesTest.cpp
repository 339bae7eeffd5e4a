// The navmeshes shipped in assets/navmesh belong to the level files as they are now: every level
// and bonus scene finds its mesh there (a level file changed without a new bake would make a
// fresh data folder build it again), and the folder holds nothing else.

#include "content/Content.h"
#include "content/bonus/BonusScene.h"
#include "core/GameController.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/services/SimulatedHaptics.h"
#include "support/WorldFixture.h"

#include <fmt/format.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace wl {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRebake = "run scripts/bake-navmeshes and commit assets/navmesh";

class ShippedNavMeshesTest : public test::WorldFixture {
protected:
    void SetUp() override {
        world().EmplaceModule<Physics>();
        // No cache folder: a mesh not found in the shipped folder can only be built.
        world().EmplaceModule<Navigation>().SetShippedFolder(kShipped);
        world().EmplaceModule<Input>();
        world().EmplaceModule<Audio>();
        world().AddModule<Haptics>(std::make_unique<SimulatedHaptics>());
    }

    const fs::path kShipped = fs::path(WRECKLOT_ASSETS_DIR) / "navmesh";
};

TEST_F(ShippedNavMeshesTest, EveryLevelAndBonusSceneLoadsItsMeshFromTheShippedFolderWhichHoldsNoOther) {
    RegisterContent(world(), ContentSettings{.startScene = "Level01"});
    std::vector<std::string> scenes = GameController::levelNames;
    scenes.insert(scenes.end(), kBonusSceneNames.begin(), kBonusSceneNames.end());
    Navigation& navigation = *Navigation::Of(world());
    std::set<std::string> used;
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        const int builtBefore = navigation.buildCount();
        world().LoadScene(scene);
        RunFrames(1);
        ASSERT_TRUE(navigation.hasNavMesh() && navigation.meshKey());
        const std::string file = fmt::format("{:016x}.navmesh", *navigation.meshKey());
        EXPECT_EQ(navigation.buildCount(), builtBefore)
            << "assets/navmesh has no usable " << file << " for " << scene << " (its level file or the navmesh builder changed): " << kRebake;
        used.insert(file);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(kShipped)) {
        EXPECT_TRUE(used.contains(entry.path().filename().string()))
            << "assets/navmesh holds " << entry.path().filename() << ", the mesh of no scene: " << kRebake;
    }
    EXPECT_FALSE(Logged("navmesh", LogLevel::Warning));
}

}  // namespace
}  // namespace wl
