/*
 * Checks that the pad chooses the fork lift for the player and for nobody else. A recorder listens
 * to the hub's vehicle choices, a walker with a given tag is moved onto the pad frame by frame,
 * and the test then reads what the recorder has collected.
 */
#include "content/level/TriggerForkLiftPad.h"

#include "core/EventsManager.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "support/WorldFixture.h"

#include <vector>

namespace wl {
namespace {

// Records the vehicles chosen over the bus.
class ChoiceRecorder : public Component {
public:
    std::vector<EventsManager::VehicleType> chosen;
    void OnChosen(EventsManager::VehicleType vehicle) { chosen.push_back(vehicle); }
};

class TriggerForkLiftPadTest : public test::WorldFixture {
protected:
    void SetUp() override {
        world().EmplaceModule<Physics>();
        hub_ = &Spawn<EventsManager>("EventsManager");
        recorder_ = &Spawn<ChoiceRecorder>("Recorder");
        // The hub and the recorder must both exist by now, and subscribing before any walk means
        // no choice is missed.
        hub_->ActionVehicleChooser.Subscribe(recorder_, &ChoiceRecorder::OnChosen);
        World::BuildScope build(world());
        GameObject& pad = world().CreateObject("Pad");
        pad.AddComponent<Collider>(ColliderDef{.size = {4, 2, 4}, .center = {0, 1, 0}, .isTrigger = true});
        pad.AddComponent<TriggerForkLiftPad>();
    }
    CharacterController& Walker(const char* tag) {
        GameObject& walker = world().CreateObject(tag);
        walker.tag = tag;
        // The pad's trigger spans x from -2 to 2, so a walker at 8 starts well outside and enters
        // it during the walk.
        walker.transform().SetPosition({8, 0.11f, 0});
        return walker.AddComponent<CharacterController>(CharacterControllerDef{.center = {0, 1, 0}});
    }
    void WalkOntoThePad(CharacterController& walker) {
        // Thirty steps of 8/30 bring the walker from x 8 to the pad's centre at 0. Running a frame
        // after each step lets physics see the crossing.
        for (int i = 0; i < 30; ++i) {
            walker.Move({-8.0f / 30.0f, 0, 0});
            RunFrames(1);
        }
        RunFrames(2);
    }
    const std::vector<EventsManager::VehicleType>& chosen() const { return recorder_->chosen; }

    EventsManager* hub_ = nullptr;
    ChoiceRecorder* recorder_ = nullptr;
};

TEST_F(TriggerForkLiftPadTest, ThePlayerSteppingOnItChoosesTheForkLiftOnce) {
    WalkOntoThePad(Walker("MainCharacter"));
    // The walker stays on the pad for several frames after entering, so a choice made per frame
    // would show up as more than one.
    ASSERT_EQ(chosen().size(), 1u);
    EXPECT_EQ(chosen()[0], EventsManager::VehicleType::ForkLift);
}

TEST_F(TriggerForkLiftPadTest, AnythingElseOnThePadChoosesNothing) {
    WalkOntoThePad(Walker("Untagged"));
    EXPECT_TRUE(chosen().empty());
}

}  // namespace
}  // namespace wl
