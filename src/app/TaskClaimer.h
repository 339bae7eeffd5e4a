#pragma once
// TaskClaimer: the autopilot's look at the level tasks. When the HUD's tasks button shows its
// mark (a task can be claimed) it taps the button, taps the lit claim button of every complete
// row, and closes the panel, each tap through the input path a finger uses. The autopilot lets
// go of the joystick while it works.

#include <glm/glm.hpp>

namespace wl {

class ScriptedInput;
class World;

class TaskClaimer {
public:
    /// One frame; true while it is busy with the panel (the autopilot then drives nothing).
    bool Claim(World& world, ScriptedInput& script, float dt);
    /// Tasks claimed over the run.
    int claimed() const { return claimed_; }
    /// A new scene: whatever it was doing is gone.
    void Reset();

private:
    enum class Step { Watch, WaitForPanel, ClaimRows, Close };
    Step step_ = Step::Watch;
    float waitFor_ = 0;
    float lookIn_ = 0;
    int claimed_ = 0;
};

}  // namespace wl
