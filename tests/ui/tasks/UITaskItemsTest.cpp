/*
 * Checks how level tasks are measured, shown, completed and claimed. LevelTasks::Measure turns the
 * controller's counters into a progress fraction, and a row in the tasks panel draws it and moves
 * its status from 0 (open) to 1 (complete) to -1 (claimed). That status is stored under a key made
 * of level and task number, so a claim outlasts the panel. Tests set the controller's counters and
 * tasks first, then open the panel and read its rows.
 */
#include "ui/UITaskItems.h"

#include "content/ui/PanelTemplates.h"
#include "core/LevelTasks.h"
#include "core/Res.h"
#include "ui/UITasks.h"
#include "ui/hud/HudFixture.h"

#include <vector>

namespace wl::test {
namespace {

// The colour matters for the targets that count vehicles by colour, such as 0 (picked) and 1
// (destroyed) in the cases below. The reward is given explicitly where a test checks the payment.
SOTaskItem Task(int target, int goal, int color = 0, int reward = 100) {
    return SOTaskItem{.name = "T", .description = "Goal {0}", .cashReward = reward, .idTarget = target, .colorVehicle = color,
                      .goalTargetValue = goal};
}

class UITaskItemsTest : public HudFixture {
protected:
    UITaskItemsTest() {
        RegisterPanelTemplates(world());
        Spawn<Res>("Res");
        Spawn<SoundLog>("Sound").onPlay = [this](SoundEffect effect) { sounds.push_back(effect); };
        // The bus log's capacity-full handler is borrowed to count status changes; statusChanges()
        // reads that same counter under a fitting name.
        EventsManager::Instance->ActionTaskStatusChanged.Subscribe(bus, &HudBusLog::OnCapacityFull);
    }

    /// The tasks panel opened over a controller holding `tasks`.
    UITasks& Open(std::vector<SOTaskItem> tasks) {
        // The tasks are put in place before the panel is spawned, because its rows are made from
        // them.
        controller->levelTasks = SOLevelTasks{std::move(tasks)};
        Res::Instance->SpawnTaskUI();
        RunFrames(2);
        UITasks* panel = world().FindObjectOfType<UITasks>();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Rows come in the order of the world's object list, and the tests take the first as task 0.
    // Rows being destroyed are left out, so a closed panel counts as empty.
    std::vector<UITaskItems*> Rows() {
        std::vector<UITaskItems*> rows;
        for (const auto& object : world().objects())
            if (auto* row = object->GetComponent<UITaskItems>(); row && !object->isBeingDestroyed()) rows.push_back(row);
        return rows;
    }
    // The key is for level 1, so task 0 reads "Lv1Task0". A result of 0 can mean an open task or
    // nothing stored yet.
    int Stored(int task) { return world().preferences().GetInt(LevelTasks::SaveKey(1, task), 0); }
    int& statusChanges() { return bus->capacityFull; }

    std::vector<SoundEffect> sounds;
};

TEST_F(UITaskItemsTest, EachTargetMeasuresItsOwnCounter) {
    GameController& c = Controller(0, 20);
    c.cantVehicles = 10;  // 10 of 20 delivered
    for (int i = 0; i < 3; ++i) c.AddDestroyedColor(2);
    for (int i = 0; i < 4; ++i) c.AddPickedColor(5);
    c.hiredShreddingMachine = 1;
    c.hiredWorkers = 3;
    struct Case {
        SOTaskItem task;
        float progress;
    };
    // Target -1 takes its goal as a percentage of the lot: 10 of 20 is 50 %, which is 1.0 of a
    // goal of 50 and 0.5 of a goal of 100. The other known targets divide a count by the goal, so
    // 4 picked of 8 gives 0.5.
    const Case cases[] = {
        {Task(-1, 50), 1.0f},   // half the lot of a 50 % goal: complete
        {Task(-1, 100), 0.5f},
        {Task(1, 5, 2), 0.6f},  // 3 of 5 of colour 2 destroyed
        {Task(1, 5, 3), 0.0f},  // another colour
        {Task(0, 8, 5), 0.5f},
        {Task(2, 2), 0.5f},
        {Task(3, 3), 1.0f},
        {Task(7, 1), 0.0f},     // an unknown target measures nothing
        {Task(3, 0), 0.0f},     // a goal of nothing never divides by it
    };
    for (const Case& test : cases)
        EXPECT_FLOAT_EQ(LevelTasks::Measure(test.task, c), test.progress) << test.task.idTarget << " goal " << test.task.goalTargetValue;
    // With no vehicles in total the percentage would divide by zero, so Measure has to return 0
    // here.
    c.totalVehicles = 0;
    EXPECT_FLOAT_EQ(LevelTasks::Measure(Task(-1, 50), c), 0.0f) << "an empty lot gives no progress";
}

TEST_F(UITaskItemsTest, ARowShowsItsProgressAndCompletesOnceWhenTheGoalIsReached) {
    GameController& c = Controller(0, 20);
    for (int i = 0; i < 3; ++i) c.AddDestroyedColor(2);
    Open({Task(1, 5, 2)});
    UITaskItems& row = *Rows().at(0);
    EXPECT_EQ(row.taskSaveID, "Lv1Task0");
    EXPECT_FLOAT_EQ(row.progressBar->transform().localScale().x, 0.6f);
    EXPECT_TRUE(row.btClaim->activeSelf());
    // The claim button is visible from the start; its sprite is what tells an open task from a
    // claimable one.
    EXPECT_EQ(row.btClaim->GetComponent<Image>()->sprite, row.buttonOff);
    EXPECT_FALSE(row.iconClaimed->activeSelf());

    row.TapClaim();  // an open task's button does nothing
    EXPECT_EQ(c.cash, 0);
    EXPECT_EQ(row.taskStatus, 0);

    c.AddDestroyedColor(2);
    c.AddDestroyedColor(2);
    // Several frames run after the count goes from 3 to 5, so a row that announced its completion
    // on every frame would be caught.
    RunFrames(3);
    EXPECT_EQ(row.taskStatus, 1);
    EXPECT_EQ(Stored(0), 1);
    EXPECT_EQ(statusChanges(), 1) << "completing is told once";
    EXPECT_EQ(row.btClaim->GetComponent<Image>()->sprite, row.buttonOn);
    EXPECT_EQ(row.progressBar->color, UITaskItems::kDoneTint);
}

TEST_F(UITaskItemsTest, ClaimingPaysOnceAndTheClaimedMarkStaysOnReopening) {
    GameController& c = Controller(0, 20);
    c.cantVehicles = 10;
    UITasks& panel = Open({Task(-1, 50, 0, 250), Task(-1, 100)});
    UITaskItems& row = *Rows().at(0);
    EXPECT_EQ(row.taskStatus, 1) << "complete from the counters when the panel opens";
    EXPECT_EQ(Stored(0), 0) << "stored only on the first frame that sees it";
    sounds.clear();
    row.TapClaim();
    // The second tap must add neither cash nor sound: one Tap and one Upgrade are expected for the
    // pair.
    row.TapClaim();
    EXPECT_EQ(c.cash, 250);
    EXPECT_EQ(Stored(0), -1);
    EXPECT_EQ(sounds, (std::vector<SoundEffect>{SoundEffect::Tap, SoundEffect::Upgrade}));
    EXPECT_FALSE(row.btClaim->activeSelf());
    EXPECT_TRUE(row.iconClaimed->activeSelf());
    RunFor(0.5);
    EXPECT_EQ(Rows().size(), 2u);

    panel.TapBackground();
    RunFrames(1);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(GameServices::Of(world()).IsModalShown());
    // The same task list gives the first row the same key. The counters still measure it as
    // complete, but the stored -1 takes precedence and it cannot be claimed again.
    Open({Task(-1, 50, 0, 250), Task(-1, 100)});
    UITaskItems& again = *Rows().at(0);
    EXPECT_EQ(again.taskStatus, -1);
    EXPECT_FALSE(again.btClaim->activeSelf());
    EXPECT_TRUE(again.iconClaimed->activeSelf());
    again.TapClaim();
    EXPECT_EQ(c.cash, 250);
}

TEST_F(UITaskItemsTest, ABoardIsOfferedOnlyForALevelWithTasks) {
    for (bool withTasks : {false, true}) {
        GameObject* object = nullptr;
        {
            World::BuildScope build(world());
            object = &world().CreateObject("GameController");
            GameController& c = object->AddComponent<GameController>();
            // The tasks are set before LevelTasks is added to the same object, so the component
            // can find them when it decides whether to offer a board.
            if (withTasks) c.levelTasks = SOLevelTasks{{Task(-1, 50)}};
            object->AddComponent<LevelTasks>();
        }
        EXPECT_EQ(static_cast<bool>(GameServices::Of(world()).tasks), withTasks);
        world().Destroy(*object);
        RunFrames(1);
        // The service must be empty once its owner is destroyed, otherwise the next level would
        // see the board of the last one.
        EXPECT_FALSE(GameServices::Of(world()).tasks);
    }
}

}  // namespace
}  // namespace wl::test
