#pragma once
// InputSource: something that feeds the Input module at the start of its step each frame
// (ScriptedInput, the autopilot). Input keeps only a weak handle, so a source may die first.

namespace wl {

class Input;

class InputSource {
public:
    virtual ~InputSource() = default;
    /// Called at the start of Input::OnInput with the frame time; feed events into `input` here.
    virtual void Feed(Input& input, float dt) = 0;
};

}  // namespace wl
