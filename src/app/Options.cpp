#include "app/Options.h"

#include <CLI/CLI.hpp>

namespace wl {

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App app{"Wrecklot: clear the scrap lot, stack the wrecks, crush them for cash."};
    app.add_flag("--headless", options.headless, "no window, no GL, no audio device; frames run as fast as they compute");
    app.add_option("--seconds", options.seconds, "stop after T seconds of game time")->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", options.dataDir, "where the preferences file lives (default $XDG_DATA_HOME/wrecklot)");
    app.add_option("--seed", options.seed, "random seed (default: from the clock; printed in the report)");
    app.add_option("--report", options.reportPath, "at exit, write a JSON summary to FILE, or - for standard output");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    return std::nullopt;
}

}  // namespace wl
