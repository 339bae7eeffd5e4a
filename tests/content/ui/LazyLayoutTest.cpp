// The canvases lay out only what changed since their last layout; here the real game plays with
// taps and drags all over the screen (panels open and close, tweens slide them, bars fill, the
// joystick follows the finger, the window is resized) and after every frame each canvas's lazy
// layout must equal one worked out from scratch.

#include "content/Content.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "support/WorldFixture.h"

#include <random>
#include <string>

namespace wl {
namespace {

struct Play {
    const char* scene;
    unsigned seed;
};

class LazyLayoutTest : public test::WorldFixture, public ::testing::WithParamInterface<Play> {
protected:
    void SetUp() override {
        BootToLevel01();
        world().LoadScene(GetParam().scene);
        RunFor(0.5);
    }

    /// Lays every canvas out as the frame would and compares it with a full layout.
    void ExpectEveryCanvasCurrent(int frame) {
        for (Canvas* canvas : Canvas::RootCanvases(world())) {
            canvas->Layout();
            EXPECT_TRUE(canvas->LayoutMatchesFull())
                << "canvas '" << canvas->gameObject().name << "' after frame " << frame << " of " << GetParam().scene;
        }
    }
};

TEST_P(LazyLayoutTest, EveryFrameMatchesAFullLayout) {
    Input& input = *Input::Of(world());
    ScriptedInput script(input);
    std::mt19937 random(GetParam().seed);
    auto anywhere = [&] {
        const glm::vec2 size(input.screenSize());
        return glm::vec2(std::uniform_real_distribution<float>(0.0f, size.x)(random),
                         std::uniform_real_distribution<float>(0.0f, size.y)(random));
    };
    for (int frame = 0; frame < 1500 && !HasFailure(); ++frame) {
        if (script.idle()) {
            switch (random() % 4) {
                case 0:
                case 1: script.Tap(0, anywhere()).WaitFrames(static_cast<int>(random() % 40)); break;
                case 2: script.Down(0, anywhere()).DragTo(0, anywhere(), 0.6f).Up(0); break;
                default: script.Wait(0.5f); break;
            }
        }
        if (frame == 700) input.SetScreenSize(1280, 720);   // a landscape window
        if (frame == 1100) input.SetScreenSize(540, 960);
        RunFrames(1);
        ExpectEveryCanvasCurrent(frame);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LazyLayoutTest,
                         ::testing::Values(Play{"Level01", 1}, Play{"Level01", 2}, Play{"StagingTasks", 3},
                                           Play{"StagingSettings", 4}, Play{"StagingMap", 5}, Play{"BonusFastStack", 6}),
                         [](const ::testing::TestParamInfo<Play>& param) {
                             return std::string(param.param.scene) + "_" + std::to_string(param.param.seed);
                         });

}  // namespace
}  // namespace wl
