/*
 * Exercises the EventsManager hub through small receiver components. The fixture creates the hub
 * first, because an OfferPanel subscribes through EventsManager::Instance in Start, which runs in
 * the next frame; tests therefore spawn panels, run a frame, and only then raise. Panels write
 * into the fixture's journal, which shows who was called and in what order. Other tests cover a
 * duplicate hub, the raise that logs, a plain counter and the enum numbers.
 */
#include "core/EventsManager.h"

#include "support/WorldFixture.h"

#include <gmock/gmock.h>

namespace wl {
namespace {

using ::testing::ElementsAre;
using test::WorldFixture;

// An offer panel: subscribes when it starts, unsubscribes when it is destroyed, and may close
// itself from inside its handler.
class OfferPanel : public Component {
public:
    // Borrowed from the fixture; set through Spawn's callback before a raise can reach the panel.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    bool closeOnReward = false;

    void Start() override { EventsManager::Instance->ActionRewardedEnded.Subscribe(this, &OfferPanel::OnRewardedEnded); }
    void OnDestroy() override {
        // A panel may outlive the hub, and then there is nothing left to unsubscribe from.
        if (EventsManager::Instance) EventsManager::Instance->ActionRewardedEnded.Unsubscribe(this, &OfferPanel::OnRewardedEnded);
    }
    void OnRewardedEnded(bool isRewarded) {
        journal->push_back(label + (isRewarded ? ":granted" : ":nothing"));
        if (closeOnReward) world().Destroy(gameObject());
    }
};

class EventsManagerTest : public WorldFixture {
protected:
    EventsManagerTest() { hub = &Spawn<EventsManager>("EventsManager"); }

    OfferPanel& Panel(const std::string& label, bool closeOnReward = false) {
        return Spawn<OfferPanel>(label, [&](OfferPanel& p) {
            p.journal = &journal;
            p.label = label;
            p.closeOnReward = closeOnReward;
        });
    }

    EventsManager* hub = nullptr;
    std::vector<std::string> journal;
};

TEST_F(EventsManagerTest, ARewardedVideoEndingReachesThreeOpenPanelsInTheOrderTheySubscribed) {
    Panel("second");
    // Runs the first panel's Start before the others exist, which fixes "second" as the earliest
    // subscriber.
    RunFrames(1);
    Panel("first");  // created later, but it starts (and subscribes) later too
    Panel("third");
    RunFrames(1);
    hub->OnRewardedEnded(true);
    EXPECT_THAT(journal, ElementsAre("second:granted", "first:granted", "third:granted"));
}

TEST_F(EventsManagerTest, APanelThatClosesItselfMidRaiseDoesNotStopTheOthers) {
    Panel("a");
    Panel("closing", true);
    Panel("c");
    RunFrames(1);
    hub->OnRewardedEnded(true);
    EXPECT_THAT(journal, ElementsAre("a:granted", "closing:granted", "c:granted"));

    RunFrames(1);  // the closed panel is gone and unsubscribed
    journal.clear();
    hub->OnRewardedEnded(false);
    EXPECT_THAT(journal, ElementsAre("a:nothing", "c:nothing"));
    EXPECT_EQ(hub->ActionRewardedEnded.count(), 2);
}

TEST_F(EventsManagerTest, ASecondHubDestroysItselfAndTheFirstKeepsItsSubscriptions) {
    Panel("a");
    RunFrames(1);
    EventsManager& second = Spawn<EventsManager>("EventsManager (copy)");
    EXPECT_EQ(EventsManager::Instance.Get(), hub);
    // The copy gives itself up already while it is spawned, before a frame has run.
    EXPECT_TRUE(second.gameObject().isBeingDestroyed());
    // Lets the copy be removed; Instance must still lead to the first hub afterwards, or the raise
    // below would not reach the panel.
    RunFrames(1);
    EventsManager::Instance->OnRewardedEnded(true);
    EXPECT_THAT(journal, ElementsAre("a:granted"));
    EXPECT_TRUE(hub->gameObject().survivesSceneLoads());
}

TEST_F(EventsManagerTest, OnlyTheLotAreaRaiseWritesToTheLog) {
    // Earlier lines are counted first, since setting up the world may have logged some.
    const size_t before = logLines().size();
    hub->OnCashChanged();
    hub->OnVehicleChooser(EventsManager::VehicleType::ForkLift);
    hub->OnAddVehicleToTruck(3, CarType::Van, 0);
    EXPECT_EQ(logLines().size(), before);

    hub->OnAreaIsWrecklot(true);
    hub->OnAreaIsWrecklot(false);
    // Stops the test here on a wrong count, because the next lines index into the log.
    ASSERT_EQ(logLines().size(), before + 2);
    EXPECT_EQ(logLines()[before].text, "True");
    EXPECT_EQ(logLines()[before + 1].text, "False");
}

// Raised by nobody or handled by nobody in the game; they still work like every other event.
class Counter : public Component {
public:
    int calls = 0;
    void Count() { ++calls; }
    // Takes the payload only to match the event's signature.
    void CountMachine(EventsManager::MachineType) { ++calls; }
};

TEST_F(EventsManagerTest, EventsNobodyRaisesOrHandlesStillBehaveAsEveryOther) {
    Counter& counter = Spawn<Counter>();
    hub->ActionAdsSdkReady.Subscribe(&counter, &Counter::Count);
    hub->ActionStopControlMachine.Subscribe(&counter, &Counter::Count);
    hub->ActionGetMachine.Subscribe(&counter, &Counter::CountMachine);
    hub->ActionTriggerWorkerEnters.Subscribe(&counter, &Counter::Count);
    hub->ActionStartUnloading.Subscribe(&counter, &Counter::Count);
    hub->ActionStopUnloading.Subscribe(&counter, &Counter::Count);
    hub->OnAdsSdkReady();
    hub->OnStopControlMachine();
    hub->OnGetMachine(EventsManager::MachineType::ImanShreder);
    hub->OnTriggerWorkerEnters();
    hub->OnStartUnloading();
    hub->OnStopUnloading();
    EXPECT_EQ(counter.calls, 6);
}

TEST(EventsManagerEnums, CarryTheGameNumbers) {
    // Fixed numbers, so inserting or reordering an enumerator shows up here; the last check holds
    // the underlying type at four bytes.
    EXPECT_EQ(static_cast<int>(EventsManager::VehicleType::SuperForkLift), 5);
    EXPECT_EQ(static_cast<int>(EventsManager::VehicleType::Bulldozer), 4);
    EXPECT_EQ(static_cast<int>(EventsManager::TriggerMachineType::Destroyer), 3);
    EXPECT_EQ(static_cast<int>(EventsManager::TriggerMachineType::Iman), 2);
    EXPECT_EQ(static_cast<int>(CarType::Galileo), 6);
    EXPECT_EQ(sizeof(EventsManager::VehicleType), 4u);
}

}  // namespace
}  // namespace wl
