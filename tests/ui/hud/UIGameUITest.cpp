/*
 * Tests the HUD's tasks button, its canvas camera and its two panel taps in a world driven by
 * simulated time. A test sets up the controller, then the level's tasks and stored statuses, and
 * last the HUD, which has read the statuses after its first frame. The timed tests then run the
 * clock to just before and just after a check is due and look at the mark and the button's colour.
 * Progress stays live through a shared vector, while statuses go through the preferences.
 */
#include "ui/UIGameUI.h"

#include "HudFixture.h"
#include "core/GameServices.h"

#include "core/Res.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"

#include <fmt/format.h>

#include <vector>

namespace wl::test {
namespace {

using TasksState = UIGameUI::TasksState;

constexpr glm::vec4 kCompleted{0.2f, 0.8f, 0.3f, 1.0f};
constexpr glm::vec4 kPlain{1.0f, 1.0f, 1.0f, 1.0f};

/// The level tasks, as the HUD reads them through the services.
class TaskBoard : public Component, public LevelTaskBoard {
public:
    // Must be set before the first Progress call, which copies whatever the vector holds at that
    // moment.
    const std::vector<float>* progress = nullptr;
    std::vector<float> Progress() const override { return *progress; }
};

class UIGameUITest : public HudFixture {
protected:

    /// The level's tasks: one progress measure each (read live, so a test may change them).
    void Tasks(std::vector<float> measures) {
        // The board keeps the address of this member, not of the argument, so it stays valid after
        // this call and a later write such as progress[0] = 1.0f shows in the next read.
        progress = std::move(measures);
        TaskBoard& board = Spawn<TaskBoard>("LevelTasks");
        board.progress = &progress;
        GameServices::Of(world()).tasks.Set(board, board);
    }
    // Writes keys such as Lv1Task0. The statuses used here are 0 for open, 1 for finished but
    // unclaimed and -1 for claimed.
    void Stored(int task, int status, int level = 1) {
        world().preferences().SetInt(fmt::format("Lv{0}Task{1}", level, task), status);
    }

    UIGameUI& Hud() {
        GameObject& button = RectTransform::Create(world(), "BtTasks").gameObject();
        Image& background = button.AddComponent<Image>();
        background.color = kPlain;
        GameObject& mark = RectTransform::Create(world(), "TasksCheck", &RectTransform::Of(button)).gameObject();
        tasksButton = &button;
        check = &mark;
        tasksBackground = &background;
        UIGameUI& hud = Spawn<UIGameUI>("GameUI", [&](UIGameUI& h) {
            h.btTasks = &button;
            h.tasksCheck = &mark;
            h.tasksBg = &background;
            h.tasksColorCompleted = kCompleted;
        });
        RunFrames(1);
        return hud;
    }

    std::vector<float> progress;
    GameObject* tasksButton = nullptr;
    GameObject* check = nullptr;
    Image* tasksBackground = nullptr;
};

// A stored 1 makes a task claimable whatever its progress, while full progress counts only with a
// stored 0: {7, 0} with {1.0, 0.0} and {-1, 0} with {1.0, 0.5} both give NoneClaimable. One
// claimable task outweighs claimed ones, and AllClaimed needs -1 for each task.
TEST(UIGameUITasks, TheMarkFollowsTheTasksStates) {
    struct Case {
        std::vector<int> statuses;
        std::vector<float> progress;
        TasksState state;
    };
    const std::vector<Case> cases{
        {{0, 0}, {0.2f, 0.9f}, TasksState::NoneClaimable},
        {{0, 1}, {0.2f, 0.0f}, TasksState::Claimable},  // done earlier, not claimed yet
        {{0, 0}, {0.2f, 1.0f}, TasksState::Claimable},  // complete by the counters, not stored yet
        {{-1, 0}, {1.0f, 0.5f}, TasksState::NoneClaimable},
        {{-1, -1}, {1.0f, 1.0f}, TasksState::AllClaimed},
        {{-1, 1}, {1.0f, 1.0f}, TasksState::Claimable},
        {{7, 0}, {1.0f, 0.0f}, TasksState::NoneClaimable},  // an unknown stored value is not claimable
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIGameUI::Evaluate(c.statuses, c.progress), c.state);
    }
}

TEST_F(UIGameUITest, ALevelWithoutATaskListHasNoTasksButton) {
    Controller();
    Hud();
    EXPECT_FALSE(tasksButton->activeSelf());
}

TEST_F(UIGameUITest, AFinishedUnclaimedTaskLightsTheMarkThreeSecondsIn) {
    Controller();
    Tasks({0.5f, 0.3f});
    // Task 1 is finished by its stored status alone, as its measure is only 0.3.
    Stored(1, 1);
    Hud();
    EXPECT_TRUE(tasksButton->activeSelf());
    EXPECT_FALSE(check->activeSelf());
    RunFor(2.9);
    EXPECT_FALSE(check->activeSelf());
    RunFor(0.2);
    EXPECT_TRUE(check->activeSelf());
    EXPECT_EQ(tasksBackground->color, kPlain);
}

TEST_F(UIGameUITest, ReadsTheStatusesOfItsOwnLevel) {
    Controller(0, 0, 4);
    Tasks({0.0f});
    // Level 3 holds a different status for the same task, so reading the wrong level's key would
    // give 1 instead of -1.
    Stored(0, 1, 3);
    Stored(0, -1, 4);
    UIGameUI& hud = Hud();
    EXPECT_EQ(hud.listTasksStatus, std::vector<int>{-1});
}

TEST_F(UIGameUITest, AllTasksClaimedColoursTheButtonAndShowsNoMark) {
    Controller();
    Tasks({1.0f, 1.0f});
    Stored(0, -1);
    Stored(1, -1);
    Hud();
    RunFor(3.1);
    EXPECT_EQ(tasksBackground->color, kCompleted);
    EXPECT_FALSE(check->activeSelf());
}

TEST_F(UIGameUITest, AStatusChangeIsSeenThreeSecondsLater) {
    Controller();
    Tasks({1.0f});
    Hud();
    RunFor(3.1);
    EXPECT_TRUE(check->activeSelf());  // complete by its measure
    RunFor(1.0);                       // the next regular check would come 0.9 s from here
    Stored(0, -1);
    EventsManager::Instance->OnTaskStatusChanged();
    // The change comes at about 4.1 s, so its check is due at about 7.1 s. The mark is still lit
    // at 7.0 s, which shows that the regular check due at 5 s did not run in between: it would
    // have read the stored -1.
    RunFor(2.9);
    EXPECT_TRUE(check->activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(check->activeSelf());
    EXPECT_EQ(tasksBackground->color, kCompleted);
}

TEST_F(UIGameUITest, TheMarkIsCheckedEveryTwoSeconds) {
    Controller();
    Tasks({0.0f});
    Hud();
    RunFor(3.1);
    EXPECT_FALSE(check->activeSelf());
    // Changed after the check at 3 s, so the next one, at 5 s, is the first to see it. The clock
    // stands at about 4.9 s after the first wait below and at 5.2 s after the second.
    progress[0] = 1.0f;
    RunFor(1.8);
    EXPECT_FALSE(check->activeSelf());
    RunFor(0.3);
    EXPECT_TRUE(check->activeSelf());
}

TEST_F(UIGameUITest, TheHudCanvasIsSeenThroughTheMainCamera) {
    GameObject& cameraObject = world().CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    Camera& camera = cameraObject.AddComponent<Camera>();
    cameraObject.transform().SetPosition({0, 10, -5});
    Controller();
    UIGameUI& hud = Spawn<UIGameUI>("GameUI", [](UIGameUI& h) { h.gameObject().AddComponent<Canvas>(); });
    RunFrames(1);
    const Canvas& canvas = *hud.GetComponent<Canvas>();
    EXPECT_EQ(canvas.renderMode, Canvas::RenderMode::Camera);
    EXPECT_EQ(canvas.worldCamera.Get(), &camera);
    const glm::vec3 screen{540, 960, 20};
    const glm::vec3 expected = camera.ScreenToWorldPoint(screen);
    const glm::vec3 actual = canvas.ScreenToWorld(screen);
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f);
}

TEST_F(UIGameUITest, TheButtonsPulseAndOpenTheirPanels) {
    // Both templates are registered before Res is spawned, because Res picks templates up in its
    // Awake.
    world().templates().Register("UI/UIConfig", [](GameObject& root) { root.name = "Settings"; });
    world().templates().Register("UI/TasksUI", [](GameObject& root) { root.name = "Tasks"; });
    Spawn<Res>("Res");
    Controller();
    UIGameUI& hud = Hud();
    hud.TapConfig();
    hud.TapTasks();
    EXPECT_EQ(mediumPulses, 2);
    EXPECT_TRUE(Logged("Tap Tasks"));
    int settings = 0, tasks = 0;
    for (const auto& object : world().objects()) {
        settings += object->name == "Settings";
        tasks += object->name == "Tasks";
    }
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(tasks, 1);
}

}  // namespace
}  // namespace wl::test
