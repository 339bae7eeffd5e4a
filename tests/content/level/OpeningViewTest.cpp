#include "content/level/OpeningView.h"

#include "content/level/LevelFile.h"
#include "core/GameController.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <filesystem>

namespace wl {
namespace {

// Every level opens on a view with the start, the pads and the machines below the HUD's rows,
// from nearer than a stand where the wrecks would be specks.
TEST(OpeningViewTest, EveryLevelsOpeningShowsTheStartThePadsAndTheMachinesBelowTheHud) {
    for (const std::string& name : GameController::levelNames) {
        SCOPED_TRACE(name);
        std::string error;
        const std::optional<LevelFile> level =
            LevelFile::Read(std::filesystem::path(WRECKLOT_ASSETS_DIR) / "levels" / (name + ".json"), error);
        ASSERT_TRUE(level) << error;
        const OpeningView view = OpeningView::Frame(*level);
        EXPECT_LT(glm::distance(view.position, view.lookAt), 150.0f);
        const glm::mat4 clip = glm::perspective(glm::radians(view.fieldOfView), OpeningView::kAspect, 0.3f, 1000.0f) *
                               glm::lookAt(view.position, view.lookAt, glm::vec3(0, 1, 0));
        std::vector<glm::vec2> shown{glm::vec2(level->playerStart.x, level->playerStart.z), level->vehiclePadArea.center,
                                     level->magnetMachine.position};
        if (level->smasher) shown.push_back(level->smasher->position);
        if (level->destroyer) shown.push_back(level->destroyer->position);
        for (const glm::vec2 plan : shown) {
            const glm::vec4 at = clip * glm::vec4(plan.x, 0, plan.y, 1);
            const glm::vec2 screen = glm::vec2(at) / at.w;
            EXPECT_LT(std::abs(screen.x), 1.0f) << plan.x << ", " << plan.y;
            EXPECT_LT(screen.y, OpeningView::kTop + 1e-4f) << plan.x << ", " << plan.y;
            EXPECT_GT(screen.y, -1.0f) << plan.x << ", " << plan.y;
        }
        // It looks the way the lot camera does, so the hand-over is a move, not a turn.
        EXPECT_NEAR(glm::dot(glm::normalize(view.position - view.lookAt), glm::normalize(level->cameraOffset)), 1.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace wl
