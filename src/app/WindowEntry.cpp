// The window module's entry point, looked up by name by WindowModule when a window is asked for.
// Everything else it needs (the engine, the game, the session) it takes from the program.

#include "app/Options.h"
#include "app/WindowRunner.h"

extern "C" __attribute__((visibility("default"))) int WrecklotRunWindow(const wl::Options& options) {
    return wl::WindowRunner(options).Run();
}
