#include "app/TaskClaimer.h"

#include "app/TapCheck.h"
#include "core/GameServices.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIGameUI.h"
#include "ui/UITaskItems.h"
#include "ui/UITasks.h"

#include <algorithm>
#include <optional>

namespace wl {
namespace {

constexpr int kTapFinger = 9;
constexpr float kLookEvery = 1.0f;   // seconds between looks at the HUD's mark
constexpr float kPanelSettle = 0.5f;
constexpr float kGiveUp = 3.0f;      // seconds to wait for the panel before walking on
constexpr float kCoveredWait = 5.0f; // seconds before another look when a popup covered the panel

void TapOn(World& world, ScriptedInput& script, GameObject& target) {
    Canvas::ForceUpdateCanvases(world);
    script.Tap(kTapFinger, RectTransform::Of(target).screenRect().center());
}

// Where a tap closes the panel: the veil around the sheet, at its bottom edge first, else at
// another edge. Something that came up over the panel since it opened (the upgrade canvas of a
// pad the forklift rolled onto covers the bottom of the screen) takes the taps meant for the
// veil there, and tapping that spot again and again would leave the panel open for good, its
// sheet under the thumb that steers.
std::optional<glm::vec2> CloseTapPoint(World& world, UITasks& panel) {
    Canvas::ForceUpdateCanvases(world);
    const UIRect screen = RectTransform::Of(panel.gameObject()).screenRect();
    const glm::vec2 centre = screen.center();
    for (const glm::vec2 point : {glm::vec2{centre.x, screen.min.y + 20.0f}, glm::vec2{centre.x, screen.max.y - 20.0f},
                                  glm::vec2{screen.min.x + 20.0f, centre.y}, glm::vec2{screen.max.x - 20.0f, centre.y}}) {
        const Graphic* hit = Canvas::Raycast(world, point);
        if (hit && hit->transform().parent() == &panel.transform()) return point;
    }
    return std::nullopt;
}

}  // namespace

void TaskClaimer::Reset() {
    step_ = Step::Watch;
    lookIn_ = kLookEvery;
}

bool TaskClaimer::Claim(World& world, ScriptedInput& script, float dt) {
    waitFor_ -= dt;
    switch (step_) {
        case Step::Watch: {
            if ((lookIn_ -= dt) > 0) return false;
            lookIn_ = kLookEvery;
            // A panel left open (a claim given up) takes the thumb's presses on its sheet: close
            // it (once a look, so whatever covers it can be closed meanwhile).
            if (const UITasks* open = world.FindObjectOfType<UITasks>(); open && !open->gameObject().isBeingDestroyed()) {
                if (!script.idle()) return false;
                step_ = Step::Close;
                return true;
            }
            // Another panel over the level (an upgrade canvas) comes first.
            if (GameServices::Of(world).IsModalShown()) return false;
            const UIGameUI* hud = world.FindObjectOfType<UIGameUI>();
            GameObject* mark = hud ? hud->tasksCheck.Get() : nullptr;
            GameObject* button = hud ? hud->btTasks.Get() : nullptr;
            if (!mark || !button || !mark->activeInHierarchy() || !script.idle() || !TapCheck::Reaches(world, *button)) return false;
            TapOn(world, script, *button);
            step_ = Step::WaitForPanel;
            waitFor_ = kGiveUp;
            return true;
        }
        case Step::WaitForPanel:
            if (world.FindObjectOfType<UITasks>()) {
                step_ = Step::ClaimRows;
                waitFor_ = kPanelSettle;
            } else if (waitFor_ <= 0) {
                step_ = Step::Watch;
            }
            return step_ != Step::Watch;
        case Step::ClaimRows: {
            if (waitFor_ > 0 || !script.idle()) return true;
            for (UITaskItems* row : world.FindObjectsOfType<UITaskItems>()) {
                if (row->taskStatus != 1 || row->gameObject().isBeingDestroyed()) continue;
                GameObject* claim = row->btClaim.Get();
                if (!claim || !claim->activeInHierarchy()) continue;
                if (!TapCheck::Reaches(world, *claim)) {
                    // Covered: close the panel, walk on and look again later.
                    step_ = Step::Close;
                    lookIn_ = kCoveredWait;
                    return true;
                }
                TapOn(world, script, *claim);
                ++claimed_;
                Log::Info("Autopilot: claiming the task \"{}\"", row->taskItem.name);
                waitFor_ = kPanelSettle;
                return true;
            }
            step_ = Step::Close;
            return true;
        }
        case Step::Close: {
            if (!script.idle()) return true;
            UITasks* panel = world.FindObjectOfType<UITasks>();
            if (!panel) {
                step_ = Step::Watch;
                return false;
            }
            if (const std::optional<glm::vec2> point = CloseTapPoint(world, *panel)) script.Tap(kTapFinger, *point);
            step_ = Step::Watch;
            lookIn_ = std::max(lookIn_, kLookEvery);  // the panel is gone long before the next look
            return true;
        }
    }
    return false;
}

}  // namespace wl
