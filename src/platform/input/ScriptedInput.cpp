/*
 * Queues pointer and key actions as steps and plays them into an Input from the front of the
 * queue, at most one step per Feed call. The builder methods only append to the shared Timeline
 * and return the script for chaining; nothing reaches the Input until Feed runs. A step that needs
 * several frames keeps its progress in itself and stays at the front until Play returns true. The
 * Timeline also records which fingers and keys are held, which is what lets Clear drop the queue
 * and still release them.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/input/Input.h"
#include "platform/input/InputSource.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

namespace wl {

namespace {

enum class StepKind { Down, DragTo, Up, Wait, WaitFrames, PressKey, HoldKey, ReleaseKey, ReleaseAll };

struct Step {
    StepKind kind;
    int id = 0;
    // For Down this is the touch point, for DragTo the end of the drag.
    glm::vec2 position{0.0f};
    Key key = Key::Count;
    float seconds = 0.0f;
    int frames = 0;
    // progress
    bool begun = false;
    // Taken from the finger when the drag begins to play, not when it is queued, because earlier
    // steps may still move that finger.
    glm::vec2 from{0.0f};
    float elapsed = 0.0f;
    int framesDone = 0;
};

}  // namespace

struct ScriptedInput::Timeline : InputSource {
    std::deque<Step> steps;
    // An entry exists from Down to Up and follows each drag move, so a release is sent from the
    // finger's latest position.
    std::map<int, glm::vec2> fingers;  // held fingers and where they are
    std::set<Key> keys;                // held keys

    void Feed(Input& input, float dt) override {
        if (steps.empty()) return;
        // Popping comes after Play has returned, since Play works on a reference to the front
        // step. The next step waits for the next call even when this one finished at once.
        if (Play(steps.front(), input, dt)) steps.pop_front();
    }

    /// Plays one frame of a step; true when the step is over.
    bool Play(Step& step, Input& input, float dt) {
        const bool first = !step.begun;
        step.begun = true;
        switch (step.kind) {
            case StepKind::Down:
                fingers[step.id] = step.position;
                input.PointerDown(step.id, step.position);
                return true;
            case StepKind::DragTo: {
                auto finger = fingers.find(step.id);
                if (finger == fingers.end()) return true;  // not down: nothing to drag
                if (first) step.from = finger->second;
                // The first frame's dt already counts, so the drag moves at once. With seconds
                // 0.25 and dt 0.125, t is 0.5 in the first frame and 1 in the second, which ends
                // the step.
                step.elapsed += dt;
                const float t = step.seconds > 0.0f ? std::min(1.0f, step.elapsed / step.seconds) : 1.0f;
                // The last move uses the target itself, so rounding in the interpolation cannot
                // leave the finger slightly off it.
                const glm::vec2 at = t >= 1.0f ? step.position : step.from + (step.position - step.from) * t;
                finger->second = at;
                input.PointerMove(step.id, at);
                return t >= 1.0f;
            }
            case StepKind::Up: {
                auto finger = fingers.find(step.id);
                if (finger != fingers.end()) {
                    input.PointerUp(step.id, finger->second);
                    fingers.erase(finger);
                }
                return true;
            }
            case StepKind::Wait:
                step.elapsed += dt;
                // The small tolerance absorbs rounding in the summed frame times, which could
                // otherwise cost one extra frame.
                return step.elapsed >= step.seconds - 1e-6f;
            case StepKind::WaitFrames:
                return ++step.framesDone >= step.frames;
            case StepKind::PressKey:
                // The press frame is not counted. With frames = 3 the key goes down in one frame,
                // the next two only count, and the third after the press sends KeyUp.
                if (first) {
                    keys.insert(step.key);
                    input.KeyDown(step.key);
                    return false;
                }
                if (++step.framesDone < step.frames) return false;
                keys.erase(step.key);
                input.KeyUp(step.key);
                return true;
            case StepKind::HoldKey:
                keys.insert(step.key);
                input.KeyDown(step.key);
                return true;
            case StepKind::ReleaseKey:
                keys.erase(step.key);
                input.KeyUp(step.key);
                return true;
            case StepKind::ReleaseAll:
                // The releases are sent before the sets are cleared, because they are read from
                // those sets.
                for (const auto& [id, at] : fingers) input.PointerUp(id, at);
                for (Key key : keys) input.KeyUp(key);
                fingers.clear();
                keys.clear();
                return true;
        }
        return true;
    }
};

ScriptedInput::ScriptedInput(Input& input) : timeline_(std::make_shared<Timeline>()) { input.AddSource(timeline_); }

ScriptedInput::~ScriptedInput() = default;

ScriptedInput& ScriptedInput::Down(int id, glm::vec2 position) {
    timeline_->steps.push_back({.kind = StepKind::Down, .id = id, .position = position});
    return *this;
}

ScriptedInput& ScriptedInput::DragTo(int id, glm::vec2 to, float seconds) {
    timeline_->steps.push_back({.kind = StepKind::DragTo, .id = id, .position = to, .seconds = seconds});
    return *this;
}

ScriptedInput& ScriptedInput::Up(int id) {
    timeline_->steps.push_back({.kind = StepKind::Up, .id = id});
    return *this;
}

ScriptedInput& ScriptedInput::Tap(int id, glm::vec2 position) { return Down(id, position).Up(id); }

ScriptedInput& ScriptedInput::Wait(float seconds) {
    // A wait of zero or less is not queued at all; as a step it would still use up a frame.
    if (seconds > 0.0f) timeline_->steps.push_back({.kind = StepKind::Wait, .seconds = seconds});
    return *this;
}

ScriptedInput& ScriptedInput::WaitFrames(int frames) {
    if (frames > 0) timeline_->steps.push_back({.kind = StepKind::WaitFrames, .frames = frames});
    return *this;
}

ScriptedInput& ScriptedInput::PressKey(Key key, int frames) {
    timeline_->steps.push_back({.kind = StepKind::PressKey, .key = key, .frames = std::max(1, frames)});
    return *this;
}

ScriptedInput& ScriptedInput::HoldKey(Key key) {
    timeline_->steps.push_back({.kind = StepKind::HoldKey, .key = key});
    return *this;
}

ScriptedInput& ScriptedInput::ReleaseKey(Key key) {
    timeline_->steps.push_back({.kind = StepKind::ReleaseKey, .key = key});
    return *this;
}

bool ScriptedInput::idle() const { return timeline_->steps.empty(); }

void ScriptedInput::Clear() {
    timeline_->steps.clear();
    if (!timeline_->fingers.empty() || !timeline_->keys.empty()) {
        // The release is itself a queued step, so idle() stays false until it has played. A drag
        // cut off halfway is released where its last move left the finger.
        timeline_->steps.push_back({.kind = StepKind::ReleaseAll});
    }
}

}  // namespace wl
