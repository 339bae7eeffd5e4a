#pragma once
// WindowModule: the window front end (SDL2, OpenGL, Dear ImGui and the sound device) lives in a
// module of its own, loaded only when a window is asked for. SDL2 brings some fifty shared
// libraries (X11, Wayland, PulseAudio and theirs) whose loading and relocation were most of a
// headless run's start; a headless process now never maps them.
//
// The module is looked for beside the program (the build tree), then where the install layout
// puts it; never through the library search path, so the environment cannot swap it.

#include "app/Options.h"

#include <filesystem>
#include <vector>

namespace wl {

class WindowModule {
public:
    /// Plays in a window; the process exit code, or 2 with a message when the module is missing.
    static int Run(const Options& options);
    /// Where the module of a program at `executable` may be, in the order they are tried.
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executable);
};

}  // namespace wl
