#pragma once
// ScriptedInput: a timeline of pointer and key actions played into an Input, one step after the
// other, for tests and the autopilot. It feeds through the same queue as the window, so what it
// does is routed exactly like a finger.
//
//   ScriptedInput script(*Input::Of(world));
//   script.Down(0, {540, 400}).DragTo(0, {540, 700}, 0.5f).Wait(0.2f).Up(0);
//   script.PressKey(Key::W, 30);
//
// Each action starts in the frame after the previous one ended. A finger stays down across later
// steps until its Up, so two fingers can be held at once. The script may outlive its world.

#include "platform/input/Key.h"

#include <glm/glm.hpp>

#include <memory>

namespace wl {

class Input;

class ScriptedInput {
public:
    explicit ScriptedInput(Input& input);
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    /// A finger goes down at `position` (one frame).
    ScriptedInput& Down(int id, glm::vec2 position);
    /// The finger moves in a straight line to `to`, one move per frame, reaching it after
    /// `seconds` (at least one frame).
    ScriptedInput& DragTo(int id, glm::vec2 to, float seconds);
    /// The finger goes up where it is (one frame). A finger that is not down is ignored.
    ScriptedInput& Up(int id);
    /// Down, then up in the next frame at the same place.
    ScriptedInput& Tap(int id, glm::vec2 position);
    /// Nothing happens for `seconds` (fingers and keys stay as they are).
    ScriptedInput& Wait(float seconds);
    ScriptedInput& WaitFrames(int frames);
    /// The key goes down, is held for `frames` frames, then goes up.
    ScriptedInput& PressKey(Key key, int frames = 1);
    ScriptedInput& HoldKey(Key key);
    ScriptedInput& ReleaseKey(Key key);

    /// Every step has been played.
    bool idle() const;
    /// Drops the steps not yet played; the fingers and keys it holds go up in the next frame.
    void Clear();

private:
    struct Timeline;
    std::shared_ptr<Timeline> timeline_;
};

}  // namespace wl
