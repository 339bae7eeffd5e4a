#pragma once
// WindowRunner: plays the game in an SDL window with OpenGL, sound and the debug panel (F1).
// The loop, per frame: wait for the frame pacer, pump events into input, tick the world, draw
// the scene, the UI and the panel, swap. Focus changes reach OnApplicationFocus; closing the
// window, SIGTERM or SIGINT is a focus loss followed by the quit, as a phone app sent away and
// closed, and the preferences are flushed; the report tells a signal ("signal") from a close ("done").
//
// The frames run through FrameLoop: in a browser, Run returns before them and they go on as the
// page's animation frames, so their state lives on the heap; the page reads the run's state
// (the report's figures and the player) through WebPage.
//
// --screenshot saves a PNG after --seconds of game time and exits; screenshot and bench runs
// use fixed 1/60 s frames without pacing, so they are repeatable.

#include "app/Options.h"

namespace wl {

class WindowRunner {
public:
    explicit WindowRunner(const Options& options) : options_(options) {}
    /// Returns the process exit code.
    int Run();

private:
    class Playing;
    const Options& options_;
};

}  // namespace wl
