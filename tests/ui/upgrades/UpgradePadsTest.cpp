/*
 * Walks tagged visitors on and off the upgrade pads and checks what the pads report on the event
 * bus, then checks where the machine pads settle, how their icon moves and how opaque the shatter
 * pad is. A log component subscribed to the bus turns each event into a text line, so a whole
 * visit can be compared as a list. Visitors are moved by setting their position, and frames must
 * run after each move before the log is read.
 */
#include "ui/TriggerShatterUpgrade.h"
#include "ui/TriggerSmasherUpgrade.h"
#include "ui/TriggerUpgrades.h"

#include "UpgradeFixture.h"

#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/CanvasGroup.h"

#include <gmock/gmock.h>

namespace wl {
namespace {

using ::testing::ElementsAre;
using TriggerMachineType = EventsManager::TriggerMachineType;

// Keeps the visits in arrival order as text, with the pad type as its integer value: a type of 3
// gives "enter 3" and later "exit 3".
class PadLog : public Component {
public:
    std::vector<std::string> lines;
    void Start() override {
        EventsManager::Instance->ActionTriggerMachinesUpgradesEnters.Subscribe(this, &PadLog::OnEnters);
        EventsManager::Instance->ActionTriggerMachinesUpgradesExit.Subscribe(this, &PadLog::OnExit);
    }
    // Instance is tested first because the hub may go before this component when the world is torn
    // down, and there is then nothing to unsubscribe from.
    void OnDestroy() override {
        if (!EventsManager::Instance) return;
        EventsManager::Instance->ActionTriggerMachinesUpgradesEnters.Unsubscribe(this, &PadLog::OnEnters);
        EventsManager::Instance->ActionTriggerMachinesUpgradesExit.Unsubscribe(this, &PadLog::OnExit);
    }
    void OnEnters(TriggerMachineType type) { lines.push_back(fmt::format("enter {}", static_cast<int>(type))); }
    void OnExit(TriggerMachineType type) { lines.push_back(fmt::format("exit {}", static_cast<int>(type))); }
};

class UpgradePadsTest : public test::UpgradeFixture {
protected:
    UpgradePadsTest() {
        world().EmplaceModule<Physics>();
        padLog = &Spawn<PadLog>("PadLog");
    }
    // The body is kinematic, so gravity and contacts don't shift it and it stays where the test
    // puts it. The tag doubles as the object's name.
    GameObject& Visitor(const char* tag, glm::vec3 at) {
        GameObject& object = world().CreateObject(tag);
        object.tag = tag;
        object.transform().SetPosition(at);
        object.AddComponent<RigidBody>(RigidBodyDef{.isKinematic = true});
        object.AddComponent<Collider>(ColliderDef{.size = {1, 1, 1}});
        return object;
    }
    // Belongs to the world that spawned it, so a test that calls FreshWorld() has to spawn the log
    // again and add the Physics module again.
    PadLog* padLog = nullptr;
};

TEST_F(UpgradePadsTest, EachPadTellsOnlyThePlayersVisitsWithItsType) {
    struct Case {
        const char* path;
        glm::vec3 place;
        int type;
    };
    const Case cases[] = {{kUpgradesPadTemplate, {5, 0, 5}, 0},
                          {"Scenario/UpgradeZoneSmasher", TriggerSmasherUpgrade::kPosition, 1},
                          {"Scenario/UpgradeZoneShatter", TriggerShatterUpgrade::kPosition, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // One log serves every row, so lines left by the previous row, including any caused by its
        // teardown, are dropped here.
        padLog->lines.clear();
        GameObject* pad = world().Instantiate(c.path, c.place, glm::quat(1, 0, 0, 0));
        ASSERT_NE(pad, nullptr);
        // Both visitors start 30 units to either side, clear of the pad, so that the moves below
        // are what produce the visits.
        GameObject& worker = Visitor("WorkerTruck", c.place + glm::vec3(30, 0, 0));
        GameObject& player = Visitor("MainCharacter", c.place + glm::vec3(-30, 0, 0));
        RunFrames(2);
        worker.transform().SetPosition(c.place);
        RunFrames(2);
        EXPECT_TRUE(padLog->lines.empty());
        // The worker is still on the pad during the player's visit. The exact two-line match below
        // therefore also shows that its presence adds nothing.
        player.transform().SetPosition(c.place + glm::vec3(0.5f, 0, 0));
        RunFrames(2);
        player.transform().SetPosition(c.place + glm::vec3(-30, 0, 0));
        RunFrames(2);
        EXPECT_THAT(padLog->lines, ElementsAre(fmt::format("enter {}", c.type), fmt::format("exit {}", c.type)));
        world().Destroy(*pad);
        world().Destroy(worker);
        world().Destroy(player);
        RunFrames(1);
    }
}

TEST_F(UpgradePadsTest, TheMachinePadsTakeTheirPlacesAndTheirIconsBob) {
    UpgradeLevel(3);
    // Both pads are instantiated at the origin on purpose: finding them at kPosition a frame later
    // shows that they place themselves.
    GameObject* smasher = world().Instantiate("Scenario/UpgradeZoneSmasher", {0, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject* shatter = world().Instantiate("Scenario/UpgradeZoneShatter", {0, 0, 0}, glm::quat(1, 0, 0, 0));
    RunFrames(1);
    EXPECT_EQ(smasher->transform().position(), TriggerSmasherUpgrade::kPosition);
    EXPECT_EQ(shatter->transform().position(), TriggerShatterUpgrade::kPosition);

    GameObject& icon = *smasher->GetComponent<TriggerSmasherUpgrade>()->icon;
    const float low = icon.transform().position().y;
    RunFor(2.0);
    // Local z near -35 goes with a rise of 0.35 in world height. The bob takes two seconds up and
    // two down, so the next RunFor(2.0) ends at the starting height.
    EXPECT_NEAR(icon.transform().localPosition().z, -35.0f, 0.5f);
    EXPECT_NEAR(icon.transform().position().y - low, 0.35f, 0.02f) << "35 cm up";
    RunFor(2.0);
    EXPECT_NEAR(icon.transform().position().y, low, 0.02f) << "and back";
}

TEST_F(UpgradePadsTest, TheDestroyersPadTurnsOpaqueOnceTheDestroyerIsUnlocked) {
    // The two levels sit on either side of the limit: 9 still gives alpha 0.4 and 10 gives 1.
    for (int level : {9, 10}) {
        SCOPED_TRACE(level);
        UpgradeLevel(level);
        GameObject* pad = world().Instantiate("Scenario/UpgradeZoneShatter");
        RunFrames(1);
        const CanvasGroup& look = *pad->GetComponent<TriggerShatterUpgrade>()->_canvasGroup;
        EXPECT_FLOAT_EQ(look.alpha, level > 9 ? 1.0f : 0.4f);
        world().Destroy(*pad);
        // UpgradeLevel() sets up the level again on the next pass, so the old controller is
        // destroyed and given a frame to go first.
        world().Destroy(controller->gameObject());
        RunFrames(1);
    }
}

}  // namespace
}  // namespace wl
