// wrecklot: the game's front door. Parses the command line and runs the game headless or in a
// window.

#include "app/HeadlessRunner.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    wl::Options options;
    if (std::optional<int> exitCode = wl::ParseOptions(argc, argv, options)) return *exitCode;
    return wl::HeadlessRunner(options).Run();
}
