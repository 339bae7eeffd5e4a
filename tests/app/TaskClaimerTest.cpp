/*
 * Drives TaskClaimer against a real level whose tasks panel is open, with another canvas covering
 * part of it. Each turn lets the claimer feed scripted input and then runs one frame, until the
 * panel is gone or the frames run out. The cover counts the taps it receives, which shows where
 * the closing tap landed.
 */
#include "app/TaskClaimer.h"

#include "content/Content.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/services/SimulatedHaptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldFixture.h"
#include "ui/UITasks.h"

namespace wl {
namespace {

class TaskClaimerTest : public test::WorldFixture {
protected:
    void SetUp() override {
        BootToLevel01();
        world().LoadScene("StagingTasks");  // Level01 with the tasks panel open
        // Gives the scene a second of game time, so the panel is there when the test looks for it.
        RunFor(1);
    }
};

TEST_F(TaskClaimerTest, APanelLeftOpenIsClosedEvenWithTheBottomOfTheScreenCovered) {
    UITasks* panel = world().FindObjectOfType<UITasks>();
    ASSERT_NE(panel, nullptr);
    // What an upgrade pad the forklift rolled onto shows: a canvas over the panel along the
    // bottom of the screen, taking the taps that land there.
    GameObject& cover = world().CreateObject("UpgradeCanvas");
    cover.AddComponent<RectTransform>();
    cover.AddComponent<Canvas>().sortOrder = 30;
    RectTransform& strip = RectTransform::Create(world(), "Strip", &RectTransform::Of(cover));
    // Spans the full width and the lowest 30% of the screen, leaving the rest of the panel free to
    // tap.
    strip.Set({0, 0}, {1, 0.3f}, {0, 0}, {0, 0}, {0, 0});
    int coverTaps = 0;
    strip.gameObject().AddComponent<Image>();
    strip.gameObject().AddComponent<Button>().AddListener([&coverTaps] { ++coverTaps; });

    TaskClaimer claimer;
    ScriptedInput script(*Input::Of(world()));
    // At most 240 frames of 1/60 s, which gives the claimer 4 seconds.
    for (int frame = 0; frame < 240 && world().FindObjectOfType<UITasks>(); ++frame) {
        claimer.Claim(world(), script, 1.0f / 60.0f);
        RunFrames(1);
    }
    EXPECT_EQ(world().FindObjectOfType<UITasks>(), nullptr) << "the panel stays open, its sheet under the steering thumb";
    // Needed besides the check above: a panel that closed does not show that no tap hit the cover
    // on the way.
    EXPECT_EQ(coverTaps, 0) << "the closing tap went to the canvas over the panel";
}

}  // namespace
}  // namespace wl
