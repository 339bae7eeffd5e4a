/*
 * Checks the upgrade pads at two levels: the optional upgradesPad entry as the level file parser
 * reads it, and the pads as they stand in a booted Level01. The scene test moves the player from
 * pad to pad and runs 0.6 s after each move, so that the triggers can open or close their screens
 * before these are looked up by type.
 */
#include "content/ui/UpgradeTemplates.h"

#include "content/Content.h"
#include "content/level/LevelFile.h"
#include "core/GameController.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/services/SimulatedHaptics.h"
#include "platform/ui/Label.h"
#include "support/SmallLevelFile.h"
#include "support/WorldFixture.h"
#include "ui/TriggerShatterUpgrade.h"
#include "ui/TriggerSmasherUpgrade.h"
#include "ui/TriggerUpgrades.h"
#include "ui/UICanvasUpgrade.h"
#include "ui/UIMachineCrusher.h"
#include "ui/UIMachineShatter.h"

#include <filesystem>

namespace wl {
namespace {

TEST(UpgradeTemplates, TheLevelFilePlacesTheUpgradesPadInsideTheLot) {
    auto with = [](const std::string& pad) { return test::SmallLevelFile("LevelT", pad); };
    std::string error;
    std::optional<LevelFile> none = LevelFile::Parse(with(""), "LevelT.json", error);
    ASSERT_TRUE(none) << error;
    EXPECT_FALSE(none->upgradesPad);
    // The snippet brings its own trailing comma, so that passing an empty one leaves valid JSON
    // without the entry.
    std::optional<LevelFile> placed = LevelFile::Parse(with(R"("upgradesPad": [4, 12],)"), "LevelT.json", error);
    ASSERT_TRUE(placed) << error;
    EXPECT_EQ(placed->upgradesPad, glm::vec2(4, 12));
    // Only x differs from the accepted pad. One point outside the lot refuses the whole file, and
    // the message must give the file, the key and the point.
    EXPECT_FALSE(LevelFile::Parse(with(R"("upgradesPad": [40, 12],)"), "LevelT.json", error));
    EXPECT_EQ(error, "LevelT.json: upgradesPad: (40, 12) lies outside the lot");
}

class UpgradeTemplatesTest : public test::WorldFixture {
protected:
    // A fatal failure here keeps the test body from running, so no test looks for pads in the
    // wrong scene.
    void SetUp() override {
        BootToLevel01();
        ASSERT_EQ(world().sceneName(), "Level01");
    }
    // Needs a scene that holds an object tagged MainCharacter, since the lookup is dereferenced at
    // once.
    GameObject& Player() { return *world().FindWithTag("MainCharacter"); }
};

TEST_F(UpgradeTemplatesTest, Level01HasItsThreePadsAndTheUpgradesPadOpensItsCanvas) {
    TriggerUpgrades* pad = world().FindObjectOfType<TriggerUpgrades>();
    ASSERT_NE(pad, nullptr);
    const glm::vec3 at = pad->transform().position();
    const glm::vec3 machineZone{16, 0, -35};
    EXPECT_LT(glm::distance(at, machineZone), 15.0f) << "near the magnet machine";
    ASSERT_NE(world().FindObjectOfType<TriggerSmasherUpgrade>(), nullptr);
    ASSERT_NE(world().FindObjectOfType<TriggerShatterUpgrade>(), nullptr);
    EXPECT_EQ(world().FindObjectOfType<TriggerSmasherUpgrade>()->transform().position(), TriggerSmasherUpgrade::kPosition);

    Player().transform().SetPosition(at);
    RunFor(0.6);
    UICanvasUpgrade* canvas = world().FindObjectOfType<UICanvasUpgrade>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->textTitle->text(), "UPGRADE FORKLIFT TRUCK");
    EXPECT_EQ(ErrorCount(), 0);

    // Offsets of 8 and 6 put the player 10 units away across the ground, far enough to leave the
    // pad.
    Player().transform().SetPosition(at + glm::vec3(-8, 0, -6));
    RunFor(0.6);
    EXPECT_EQ(world().FindObjectOfType<UICanvasUpgrade>(), nullptr);

    Player().transform().SetPosition(TriggerSmasherUpgrade::kPosition + glm::vec3(0.5f, 0, 0.5f));
    RunFor(0.6);
    UIMachineCrusher* smasher = world().FindObjectOfType<UIMachineCrusher>();
    ASSERT_NE(smasher, nullptr);
    EXPECT_TRUE(smasher->containerUpgrades->activeInHierarchy()) << "the smasher is never locked";
    EXPECT_FALSE(smasher->containerMessage->activeInHierarchy());

    Player().transform().SetPosition(TriggerShatterUpgrade::kPosition + glm::vec3(0.5f, 0, 0.5f));
    RunFor(0.6);
    UIMachineShatter* destroyer = world().FindObjectOfType<UIMachineShatter>();
    ASSERT_NE(destroyer, nullptr);
    EXPECT_TRUE(destroyer->containerMessage->activeInHierarchy()) << "the destroyer is locked at level 1";
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace wl
