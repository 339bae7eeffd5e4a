/*
 * Lets two visitors walk in and out of a trigger zone in a physics world and checks which of them
 * makes it raise the enter and exit events of EventsManager. A logging component subscribes to
 * both events and writes each one down as text, so a single list shows what was raised and in
 * which order. The visitors differ only in name and tag, and frames are run after each move so
 * that physics can notice the change of overlap.
 */
#include "junk/TriggerMachineIman.h"

#include "JunkFixture.h"

#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <gmock/gmock.h>

namespace wl {
namespace {

using ::testing::ElementsAre;
using TriggerMachineType = EventsManager::TriggerMachineType;

class ZoneLog : public Component {
public:
    std::vector<std::string> lines;
    void Start() override {
        EventsManager::Instance->ActionTriggerMachinesEnters.Subscribe(this, &ZoneLog::OnEnters);
        EventsManager::Instance->ActionTriggerMachinesExit.Subscribe(this, &ZoneLog::OnExit);
    }
    void OnDestroy() override {
        // At teardown the events manager may go before this component, and then there is nothing
        // left to unsubscribe from.
        if (!EventsManager::Instance) return;
        EventsManager::Instance->ActionTriggerMachinesEnters.Unsubscribe(this, &ZoneLog::OnEnters);
        EventsManager::Instance->ActionTriggerMachinesExit.Unsubscribe(this, &ZoneLog::OnExit);
    }
    void OnEnters(TriggerMachineType type) { lines.push_back(fmt::format("enter {}", static_cast<int>(type))); }
    void OnExit(TriggerMachineType type) { lines.push_back(fmt::format("exit {}", static_cast<int>(type))); }
};

class TriggerMachineImanTest : public test::JunkFixture {};

TEST_F(TriggerMachineImanTest, OnlyThePlayerOpensAndClosesTheMagnetZone) {
    world().EmplaceModule<Physics>();
    ZoneLog& log = Spawn<ZoneLog>("ZoneLog");
    Spawn<TriggerMachineIman>("Zone", [](TriggerMachineIman& zone) {
        zone.gameObject().AddComponent<Collider>(ColliderDef{.size = {6, 2, 6}, .isTrigger = true});
    });
    auto visitor = [this](const char* tag) -> GameObject& {
        GameObject& object = world().CreateObject(tag);
        object.tag = tag;
        // The zone's box is 6 wide and so reaches 3 from its centre on x; visitors start well
        // outside it.
        object.transform().SetPosition({-10, 0, 0});
        object.AddComponent<RigidBody>(RigidBodyDef{.isKinematic = true});
        object.AddComponent<Collider>(ColliderDef{.size = {1, 1, 1}});
        return object;
    };
    GameObject& worker = visitor("WorkerTruck");
    GameObject& player = visitor("MainCharacter");
    RunFrames(2);

    worker.transform().SetPosition({0, 0, 0});
    RunFrames(2);
    EXPECT_TRUE(log.lines.empty()) << "a worker truck is not the player";

    player.transform().SetPosition({1, 0, 0});
    RunFrames(2);
    EXPECT_THAT(log.lines, ElementsAre("enter 2"));
    EXPECT_EQ(mediumPulses, 1);

    // The worker is still inside until now, so both leave together and the single exit line has to
    // be the player's.
    player.transform().SetPosition({10, 0, 0});
    worker.transform().SetPosition({-10, 0, 0});
    RunFrames(2);
    EXPECT_THAT(log.lines, ElementsAre("enter 2", "exit 2"));
    EXPECT_EQ(mediumPulses, 1) << "leaving gives no pulse";
}

}  // namespace
}  // namespace wl
